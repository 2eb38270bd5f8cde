#include "PngReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PngFixture.h"

namespace tessaro {
namespace {

using testing::Bytes;
using testing::PngImage;

TBitmap ReadPng(const Bytes& bytes, SampleLimit limit = {32, 32}) {
  MemorySource source(bytes);
  return PngReader(limit).Read(source);
}

std::string MessageOf(const Bytes& bytes) {
  try {
    ReadPng(bytes);
  } catch (const ImageError& error) {
    return error.what();
  }
  return "(read without error)";
}

// The PNG reader samples exactly as the BMP reader does: the same picture
// stored both ways reads the same, for pictures smaller, larger and mixed
// against the limit, interlaced or not.
TEST(PngReader, SamplesLikeTheBmpReader) {
  struct Case {
    int width, height;
  };
  const Case cases[] = {{1, 1}, {16, 16}, {32, 32}, {64, 64}, {100, 20}, {33, 97}, {7, 300}};
  for (const Case& c : cases)
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (interlaced ? " interlaced" : ""));
      const TBitmap picture = testing::DistinctColours(c.width, c.height);
      const Bytes bmp = testing::UncompressedBmp(picture, 24);
      MemorySource bmpSource(bmp);
      const TBitmap expected = ReadBmp(bmpSource, SampleLimit{32, 32});
      EXPECT_EQ(ReadPng(testing::PngOf(picture, interlaced)), expected);
    }
}

// A 2x1 picture of the given depth and colour type.
PngImage TwoPixels(std::uint8_t depth, std::uint8_t type, testing::PixelSamples samples, Bytes palette = {},
                   Bytes transparency = {}) {
  PngImage png;
  png.width = 2;
  png.bitDepth = depth;
  png.colourType = type;
  png.palette = std::move(palette);
  png.transparency = std::move(transparency);
  png.samples = std::move(samples);
  return png;
}

// Every colour type and depth comes out as RGB, with transparency laid over
// white.
TEST(PngReader, ReadsEveryColourTypeAndLaysAlphaOverWhite) {
  struct Case {
    const char* name;
    PngImage image;
    TColor left, right;  // the two pixels of a 2x1 picture
  };
  const Case cases[] = {
      {"grey 1-bit", TwoPixels(1, 0, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(x)}; }), clBlack, clWhite},
      {"grey 8-bit", TwoPixels(8, 0, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(0x40 + x)}; }), 0x404040,
       0x414141},
      {"palette 4-bit, index 0 clear",
       TwoPixels(4, 3, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(x)}; }, {0x10, 0x20, 0x30, 0xAA, 0xBB, 0xCC},
             {0x00}),
       clWhite, 0xAABBCC},
      {"grey and alpha, half clear", TwoPixels(8, 4, [](auto x, auto) { return Bytes{0x00, static_cast<std::uint8_t>(x ? 255 : 128)}; }),
       0x7F7F7F, clBlack},
      {"RGBA 16-bit", TwoPixels(16, 6, [](auto x, auto) {
         return x ? Bytes{0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xFF, 0xFF} : Bytes{0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0, 0};
       }),
       clWhite, 0x123456},
      {"RGB with a tRNS colour", TwoPixels(8, 2, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(x), 2, 3}; }, {},
                                       {0, 0, 0, 2, 0, 3}),
       clWhite, 0x010203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap picture = ReadPng(testing::BuildPng(c.image));
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 1);
    EXPECT_EQ(picture.Pixel(0, 0), c.left);
    EXPECT_EQ(picture.Pixel(1, 0), c.right);
  }
}

// Kept transparency: each pixel keeps its own colour and alpha, whichever
// way the file stores them (an alpha channel, a palette's or a colour's
// tRNS entry).
TEST(PngReader, KeepsEachPixelsAlphaWhenAsked) {
  struct Case {
    const char* name;
    PngImage image;
    TColor left, right;
  };
  const Case cases[] = {
      {"grey and alpha", TwoPixels(8, 4, [](auto x, auto) { return Bytes{0x20, static_cast<std::uint8_t>(x ? 255 : 128)}; }),
       WithAlpha(0x202020, 128), 0x202020},
      {"palette with tRNS", TwoPixels(4, 3, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(x)}; },
                                  {0x10, 0x20, 0x30, 0xAA, 0xBB, 0xCC}, {0x40}),
       WithAlpha(0x102030, 0x40), 0xAABBCC},
      {"RGBA 16-bit", TwoPixels(16, 6, [](auto x, auto) {
         return x ? Bytes{0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xFF, 0xFF} : Bytes{0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0, 0};
       }),
       WithAlpha(0x123456, 0), 0x123456},
      {"RGB with a tRNS colour", TwoPixels(8, 2, [](auto x, auto) { return Bytes{static_cast<std::uint8_t>(x), 2, 3}; }, {},
                                       {0, 0, 0, 2, 0, 3}),
       WithAlpha(0x000203, 0), 0x010203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = testing::BuildPng(c.image);
    MemorySource source(file);
    const TBitmap picture = PngReader(SampleLimit{32, 32}, ReadRules{.keepTransparency = true}).Read(source);
    ASSERT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Pixel(0, 0), c.left);
    EXPECT_EQ(picture.Pixel(1, 0), c.right);
  }
}

// Every channel value at every alpha is laid over white rounded to the
// nearest value, not truncated: c * a/255 + 255 * (1 - a/255). The rows are
// the 256 alphas, the columns the 256 channel values (red rising, green
// falling, blue rising by odd steps, so no channel mirrors another).
TEST(PngReader, AlphaOverWhiteRoundsToNearestForEveryPair) {
  PngImage png;
  png.width = 256;
  png.height = 256;
  png.bitDepth = 8;
  png.colourType = 6;
  png.samples = [](std::uint32_t x, std::uint32_t y) {
    return Bytes{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 - x), static_cast<std::uint8_t>(x * 7),
                 static_cast<std::uint8_t>(y)};
  };
  const TBitmap picture = ReadPng(testing::BuildPng(png), SampleLimit{256, 256});
  ASSERT_EQ(picture.Width(), 256);
  ASSERT_EQ(picture.Height(), 256);
  auto overWhite = [](unsigned channel, unsigned alpha) {
    const double a = alpha / 255.0;
    return static_cast<std::uint8_t>(std::lround(channel * a + 255.0 * (1.0 - a)));
  };
  for (unsigned alpha = 0; alpha < 256; ++alpha)
    for (unsigned x = 0; x < 256; ++x) {
      const TColor expected = RGBColour(overWhite(x, alpha), overWhite(255 - x, alpha), overWhite((x * 7) % 256, alpha));
      ASSERT_EQ(picture.Pixel(static_cast<int>(x), static_cast<int>(alpha)), expected)
          << "channel values " << x << ", alpha " << alpha;
    }
  // A pair where truncating would give 0xFD: 0xFC at alpha 0x7F is 253.5.
  EXPECT_EQ(RedOf(picture.Pixel(0xFC, 0x7F)), 0xFE);
}

Bytes SmallGoodPng() {
  return testing::PngOf(testing::DistinctColours(8, 8));
}

Bytes TextChunk(std::size_t length) {
  Bytes data{'k', 0};
  data.resize(length, 'a');
  return testing::PngChunk("tEXt", data);
}

Bytes ZtxtChunk(std::size_t inflatedLength) {
  Bytes data{'k', 0, 0};
  const Bytes text = testing::Deflate(Bytes(inflatedLength, 'a'), 9);
  data.insert(data.end(), text.begin(), text.end());
  return testing::PngChunk("zTXt", data);
}

// Each broken file is a sound one with one part changed, or a header the
// format forbids with the sound file's other chunks.
TEST(PngReader, BrokenFilesGetOneLineMessages) {
  const Bytes good = SmallGoodPng();
  const std::uint32_t wrongCrc = 0x12345678;
  const Bytes ihdr = testing::ChunkOf(good, "IHDR");
  const Bytes idat = testing::ChunkOf(good, "IDAT");
  const Bytes iend = testing::ChunkOf(good, "IEND");
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  const Case cases[] = {
      {"signature only", testing::PngFile({}), messages::kStreamReadError},
      {"ends after the header", testing::PngFile({ihdr}), messages::kStreamReadError},
      {"ends inside the image data", Bytes(good.begin(), good.end() - 40), messages::kStreamReadError},
      {"header CRC wrong", testing::PngFile({testing::PngChunk("IHDR", testing::ChunkData(ihdr), &wrongCrc), idat, iend}),
       messages::kPngDataIsDamaged},
      {"width zero", testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(0, 8, 8, 2)), idat, iend}),
       messages::kPngImageIsNotValid},
      {"bit depth 3", testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(8, 8, 3, 2)), idat, iend}),
       messages::kPngImageIsNotValid},
      {"image data not deflate", testing::PngFile({ihdr, testing::PngChunk("IDAT", Bytes(64, 0xEE)), iend}),
       messages::kPngImageIsNotValid},
      {"no image data", testing::PngFile({ihdr, iend}), messages::kPngImageIsNotValid},
      {"wider than the format allows", testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(0x80000000u, 1, 8, 2)), idat, iend}),
       messages::kPngImageIsNotValid},
      // A row of this width would take 8 GB: refused before anything is allocated.
      {"wider than the reader takes", testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(0x7FFFFFFF, 1, 8, 2)), idat, iend}),
       messages::kPngImageIsTooWide},
      {"one pixel wider than the reader takes",
       testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(PngReader::kMaxWidth + 1, 1, 8, 2)), idat, iend}),
       messages::kPngImageIsTooWide},
      // Metadata is held in memory while the picture is read: its size is bounded.
      {"compressed text that inflates past the chunk limit", testing::PngFile({ihdr, ZtxtChunk(9u << 20), idat, iend}),
       messages::kPngChunksTooLarge},
      {"text chunks past the total limit",
       testing::PngFile({ihdr, TextChunk(6u << 20), TextChunk(6u << 20), TextChunk(6u << 20), idat, iend}),
       messages::kPngChunksTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageOf(c.bytes), c.message);
  }
}

// A picture that claims as many rows of a million pixels as the reader
// takes (256) holds only a few rows of data: the read fails where the data
// ends, having kept no more than a row (a reader that allocated the declared
// picture would need 1 GB).
TEST(PngReader, HugeDeclaredPictureFailsWhereItsDataEnds) {
  const std::uint32_t width = PngReader::kMaxWidth;
  const auto rows = static_cast<std::uint32_t>(PngReader::kMaxPixels / width);
  ASSERT_EQ(rows, 256u);
  std::vector<Bytes> chunks =
      testing::ChunksOf(testing::EncodePackedRows(width, 3, 8, 0, Bytes(3 * std::size_t{width}, 0), true));
  chunks.front() = testing::PngChunk("IHDR", testing::IhdrData(width, rows, 8, 0));
  const Bytes bytes = testing::PngFile(chunks);
  const std::string message = MessageOf(bytes);
  EXPECT_TRUE(message == messages::kStreamReadError || message == messages::kPngImageIsNotValid) << message;
}

// Every row of a PNG is decompressed, however few are kept, so a picture of
// more than 16384 x 16384 pixels is refused from its header. Each file here
// has image data that is not even compressed: a reader that began on it
// would say the picture is not valid. A large picture that is taken, 4096 x
// 16384, reads in LargePictureComesBackSampled.
TEST(PngReader, PicturesOfTooManyPixelsAreRefusedBeforeTheirData) {
  struct Case {
    std::uint32_t width, height;
    std::string message;
  };
  const Case cases[] = {
      {16385, 16384, "the PNG picture is 16385x16384 pixels, more than the 268435456 a PNG picture may have"},
      {1, 268435457, "the PNG picture is 1x268435457 pixels, more than the 268435456 a PNG picture may have"},
      {1048576, 257, "the PNG picture is 1048576x257 pixels, more than the 268435456 a PNG picture may have"},
      {65535, 65535, "the PNG picture is 65535x65535 pixels, more than the 268435456 a PNG picture may have"},
      {5, 0x7FFFFFFF, "the PNG picture is 5x2147483647 pixels, more than the 268435456 a PNG picture may have"},
  };
  const Bytes notDeflate = testing::PngChunk("IDAT", Bytes(64, 0xEE));
  const Bytes iend = testing::PngChunk("IEND", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (const std::uint8_t colourType : {0, 6}) {
      const Bytes ihdr = testing::PngChunk("IHDR", testing::IhdrData(c.width, c.height, 8, colourType));
      EXPECT_EQ(MessageOf(testing::PngFile({ihdr, notDeflate, iend})), c.message);
    }
  }
  // At the limit the same file gets as far as its data.
  const Bytes atLimit = testing::PngChunk("IHDR", testing::IhdrData(16384, 16384, 8, 0));
  EXPECT_EQ(MessageOf(testing::PngFile({atLimit, notDeflate, iend})), messages::kPngImageIsNotValid);
}

// A large picture whose data is all there is decoded row by row and comes
// back sampled by the nearest-neighbour rule. Grey (3x + 5y) mod 256: every
// row is the same ramp shifted, so the 64 MB of rows are made by copying.
TEST(PngReader, LargePictureComesBackSampled) {
  constexpr std::uint32_t kWidth = 4096, kHeight = 16384;
  auto grey = [](std::uint32_t x, std::uint32_t y) { return static_cast<std::uint8_t>(x * 3 + y * 5); };
  Bytes ramp(kWidth + 256);
  for (std::uint32_t i = 0; i < ramp.size(); ++i) ramp[i] = grey(i, 0);
  Bytes rows;
  rows.reserve(std::size_t{kHeight} * kWidth);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    // 3 * 171 = 1 (mod 256): starting the ramp at 171 * 5y adds 5y to it.
    const auto start = ramp.begin() + (171 * 5 * y) % 256;
    rows.insert(rows.end(), start, start + kWidth);
  }
  const Bytes bytes = testing::EncodePackedRows(kWidth, kHeight, 8, 0, rows, true);
  const TBitmap picture = ReadPng(bytes);
  ASSERT_EQ(picture.Width(), 32);
  ASSERT_EQ(picture.Height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t g = grey(static_cast<std::uint32_t>(x) * kWidth / 32, static_cast<std::uint32_t>(y) * kHeight / 32);
      ASSERT_EQ(picture.Pixel(x, y), RGBColour(g, g, g)) << x << "," << y;
    }
}

TEST(PngReader, RecognisesItsSignature) {
  const Bytes good = SmallGoodPng();
  EXPECT_TRUE(HasPngSignature(good));
  EXPECT_FALSE(HasPngSignature(std::span(good).first(7)));
  EXPECT_FALSE(HasPngSignature(testing::UncompressedBmp(TBitmap(1, 1), 24)));
}

}  // namespace
}  // namespace tessaro
