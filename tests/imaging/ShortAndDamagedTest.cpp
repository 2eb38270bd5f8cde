// What the readers do beyond the window's reading: files that end early or
// are empty, PNG checksums, pictures in other formats under a picture's
// name, and the system's reason why a file cannot be opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "BmpBuilder.h"
#include "ErrorMessage.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "PictureReader.h"
#include "PngFixture.h"
#include "PngReader.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

using testing::Bytes;

constexpr ReadRules kWindowRules{};
constexpr ReadRules kRefuseShort{true};

std::string Outcome(const Bytes& bytes, const ReadRules& rules, PictureFormats accepted = PictureFormats::BmpOrPng) {
  MemorySource source(bytes);
  try {
    ReadPicture(source, SampleLimit{32, 32}, accepted, rules);
    return "read";
  } catch (const ImageError& error) {
    return error.what();
  }
}

TBitmap Read(const Bytes& bytes, const ReadRules& rules) {
  MemorySource source(bytes);
  return ReadPicture(source, SampleLimit{64, 64}, PictureFormats::BmpOrPng, rules);
}

Bytes Cut(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)); }

// A BMP whose pixel data ends early, or an empty file, is refused with the
// sizes when asked; the window's reading takes both as before.
// The file with its header's image size field (offset 34) set to `size`.
Bytes SmallImageSize(Bytes bmp, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) bmp[34 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
  return bmp;
}

TEST(ShortPictures, BmpAndEmptyFilesAreRefusedOnlyWhenAsked) {
  const TBitmap picture = testing::DistinctColours(20, 10);
  const Bytes bmp = testing::UncompressedBmp(picture, 24);  // 54 + 10 rows of 60 bytes
  ASSERT_EQ(bmp.size(), 654u);
  struct Row {
    const char* name;
    Bytes bytes;
    std::string refused;  // under kRefuseShort; "read" when taken
    std::string window;   // under the window's reading
  };
  const Row rows[] = {
      {"half the pixel data", Cut(bmp, 354), messages::PixelDataEndsEarly(354, 654), "read"},
      {"one byte short", Cut(bmp, 653), messages::PixelDataEndsEarly(653, 654), "read"},
      {"headers only", Cut(bmp, 54), messages::PixelDataEndsEarly(54, 654), "read"},
      {"whole", bmp, "read", "read"},
      // A writer that leaves the last row's padding out of the image size:
      // every byte is in the file, so it is read whole.
      {"whole, image size short of the padding", SmallImageSize(bmp, 600 - 2), "read", "read"},
      {"empty file", Bytes{}, messages::kFileIsEmpty, "read"},
      // Cut inside the headers: the window's own message either way.
      {"cut inside the header", Cut(bmp, 30), messages::kStreamReadError, messages::kStreamReadError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Outcome(row.bytes, kRefuseShort), row.refused);
    EXPECT_EQ(Outcome(row.bytes, kWindowRules), row.window);
    EXPECT_EQ(Outcome(row.bytes, kWindowRules, PictureFormats::BmpOnly), row.window);
  }
}

// Refusing short files, a BMP whose image size leaves out padding it has is
// read to the end of its rows: all of the picture, not black where the size
// stops short.
TEST(ShortPictures, RowsBeyondASmallImageSizeAreReadWhenShortFilesAreRefused) {
  const TBitmap picture = testing::DistinctColours(20, 10);
  // Rows of 60 bytes, so an image size of 590 stops inside the top row.
  EXPECT_EQ(Read(SmallImageSize(testing::UncompressedBmp(picture, 24), 590), kRefuseShort), picture);
}

// The window's reading of a short BMP is unchanged by the check: the rows
// that are there are read, the missing ones are black.
TEST(ShortPictures, WindowReadingOfAShortBmpKeepsTheRowsThatAreThere) {
  const TBitmap picture = testing::DistinctColours(20, 10);
  const TBitmap read = Read(Cut(testing::UncompressedBmp(picture, 24), 354), kWindowRules);
  ASSERT_EQ(read.Width(), 20);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      // Rows are stored bottom-up: the 5 rows present are the picture's last.
      ASSERT_EQ(read.Pixel(x, y), y >= 5 ? picture.Pixel(x, y) : clBlack) << x << "," << y;
}

// A colour table shorter than the depth allows ends where the pixel offset
// says, and the pixel data is measured from there: whole, the file is read
// alike by both rules; a row short, it is refused with its true sizes, or
// read with the missing row in the colour of stored zeros.
TEST(ShortPictures, ShortColourTableIsMeasuredFromThePixelOffset) {
  const TBitmap picture = testing::TableSweep(252, 20, 13);
  const std::vector<TColor> table = testing::ColourTableOf(picture);
  const Bytes bmp = testing::ShortTableBmp(picture, table);
  ASSERT_EQ(bmp.size(), 14u + 12 + 252 * 3 + 13 * 20);
  EXPECT_EQ(Read(bmp, kRefuseShort), picture);
  EXPECT_EQ(Read(bmp, kWindowRules), picture);

  const Bytes rowShort = Cut(bmp, bmp.size() - 20);
  EXPECT_EQ(Outcome(rowShort, kRefuseShort), messages::PixelDataEndsEarly(1022, 1042));
  const TBitmap read = Read(rowShort, kWindowRules);
  ASSERT_EQ(read.Height(), 13);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 20; ++x)
      // The top row is stored last.
      ASSERT_EQ(read.Pixel(x, y), y == 0 ? table[0] : picture.Pixel(x, y)) << x << "," << y;
}

// A picture of colours that follow no pattern, so that its compressed data
// is about as long as its pixels and half the file holds about half the rows.
TBitmap Noise(int width, int height) {
  std::minstd_rand random(7);
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, static_cast<TColor>(random() & 0xFFFFFF));
  return picture;
}

// A PNG cut inside its image data says where it ends when short files are
// refused, and otherwise gives the rows that were there, the rest white.
TEST(ShortPictures, PngThatEndsEarly) {
  const TBitmap picture = Noise(16, 64);
  testing::PngImage image;
  image.width = 16;
  image.height = 64;
  image.samples = [&picture](std::uint32_t x, std::uint32_t y) {
    const TColor c = picture.Pixel(static_cast<int>(x), static_cast<int>(y));
    return Bytes{RedOf(c), GreenOf(c), BlueOf(c)};
  };
  const Bytes png = testing::BuildPng(image, 64);  // many small image chunks
  const Bytes cut = Cut(png, png.size() / 2);

  const std::string message = Outcome(cut, kRefuseShort);
  const std::string start = "the PNG data ends early: at byte " + std::to_string(cut.size()) + ", after ";
  ASSERT_EQ(message.rfind(start, 0), 0u) << message;
  const int rowsRead = std::stoi(message.substr(start.size()));
  EXPECT_EQ(message, messages::PngDataEndsEarly(cut.size(), rowsRead, 64));
  EXPECT_GT(rowsRead, 0);
  EXPECT_LT(rowsRead, 64);

  const TBitmap read = Read(cut, kWindowRules);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(read.Pixel(x, y), y < rowsRead ? picture.Pixel(x, y) : clWhite) << x << "," << y;

  // Every row there but the end chunk missing.
  const Bytes noEnd = Cut(png, png.size() - 12);
  EXPECT_EQ(Outcome(noEnd, kRefuseShort), messages::PngDataEndsEarly(noEnd.size(), 64, 64));
  EXPECT_EQ(Read(noEnd, kWindowRules), Read(png, kWindowRules));
}

// Every checksum of a PNG file counts: a chunk's CRC (critical or ancillary,
// the last image chunk's included) and the compressed stream's Adler-32.
// Compressed data that is broken in itself keeps its own message. Each
// damaged file is the sound one with one part broken.
TEST(DamagedPng, EveryChecksumIsChecked) {
  const std::uint32_t wrong = 0x12345678;
  const Bytes sound = testing::PngOf(testing::DistinctColours(4, 4));
  const Bytes ihdr = testing::ChunkOf(sound, "IHDR");
  const Bytes idat = testing::ChunkOf(sound, "IDAT");
  const Bytes iend = testing::ChunkOf(sound, "IEND");
  const Bytes deflated = testing::ChunkData(idat);
  Bytes badAdler = deflated;
  badAdler.back() ^= 0xFF;  // the stream's last four bytes are its Adler-32
  const Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
  struct Row {
    const char* name;
    Bytes bytes;
    std::string message;
  };
  const Row rows[] = {
      {"sound", sound, "read"},
      {"image chunk CRC wrong", testing::PngFile({ihdr, testing::PngChunk("IDAT", deflated, &wrong), iend}),
       messages::kPngDataIsDamaged},
      {"second image chunk CRC wrong",
       testing::PngFile({ihdr, testing::PngChunk("IDAT", Cut(deflated, 5)),
                         testing::PngChunk("IDAT", Bytes(deflated.begin() + 5, deflated.end()), &wrong), iend}),
       messages::kPngDataIsDamaged},
      {"text chunk CRC wrong", testing::PngFile({ihdr, testing::PngChunk("tEXt", text, &wrong), idat, iend}),
       messages::kPngDataIsDamaged},
      {"text chunk after the image with a wrong CRC",
       testing::PngFile({ihdr, idat, testing::PngChunk("tEXt", text, &wrong), iend}), messages::kPngDataIsDamaged},
      {"end chunk CRC wrong", testing::PngFile({ihdr, idat, testing::PngChunk("IEND", {}, &wrong)}),
       messages::kPngDataIsDamaged},
      {"Adler-32 wrong", testing::PngFile({ihdr, testing::PngChunk("IDAT", badAdler), iend}),
       messages::kPngDataIsDamaged},
      {"compressed data broken", testing::PngFile({ihdr, testing::PngChunk("IDAT", Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF}), iend}),
       messages::kPngImageIsNotValid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The same whichever rules: damage is never taken.
    EXPECT_EQ(Outcome(row.bytes, kWindowRules), row.message);
    EXPECT_EQ(Outcome(row.bytes, kRefuseShort), row.message);
  }
}

// Pictures in formats the readers do not take are named where PNG is
// accepted; the window (BMP only) keeps its one message for them.
TEST(OtherFormats, AreNamedWherePngIsAccepted) {
  struct Row {
    const char* name;
    Bytes bytes;
    std::string named;
  };
  const Row rows[] = {
      {"JPEG", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0}, messages::NotBmpOrPng("a JPEG picture")},
      {"GIF87a", Bytes{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0}, messages::NotBmpOrPng("a GIF picture")},
      {"GIF89a", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0}, messages::NotBmpOrPng("a GIF picture")},
      {"WebP", Bytes{'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '},
       messages::NotBmpOrPng("a WebP picture")},
      {"TIFF", Bytes{'I', 'I', '*', 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, messages::NotBmpOrPng("a TIFF picture")},
      // A RIFF file of another kind (a WAVE sound) is simply no bitmap.
      {"WAVE", Bytes{'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '},
       messages::kBitmapImageIsNotValid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Outcome(row.bytes, kWindowRules), row.named);
    EXPECT_EQ(Outcome(row.bytes, kRefuseShort), row.named);
    EXPECT_EQ(Outcome(row.bytes, kWindowRules, PictureFormats::BmpOnly), messages::kBitmapImageIsNotValid);
  }
}

// A file that cannot be opened keeps the window's message; the system's
// reason comes beside it for the front ends that show it.
TEST(FileReasons, MissingFileAndFolderSaySo) {
  const testing::ScratchFolder scratch("tessaro-reasons");
  const std::filesystem::path& folder = scratch.Path();
  struct Row {
    std::string path;
    std::string reason;
  };
  const Row rows[] = {
      {(folder / "missing.bmp").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
      {(folder / "missing" / "x.bmp").string(), "No such file or directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    try {
      LoadPictureFile(row.path, SampleLimit{32, 32}, PictureFormats::BmpOnly);
      ADD_FAILURE() << "read without error";
    } catch (const ImageError& error) {
      EXPECT_EQ(std::string(error.what()), messages::CannotOpenFile(row.path));
      EXPECT_EQ(error.Reason(), row.reason);
      EXPECT_EQ(UserMessageWithReasonOf(error), messages::CannotOpenFile(row.path) + ": " + row.reason);
      EXPECT_EQ(UserMessageOf(error), messages::CannotOpenFile(row.path));
    }
  }
}

}  // namespace
}  // namespace tessaro
