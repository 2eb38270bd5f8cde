/*
 * Checks the bytes EncodeBmp produces in three ways: field by field against fixed offsets, by
 * reading them back with ReadBmp, and by decoding them with ImageMagick's convert, which shares no
 * code with the project. The last one would catch a mistake that writer and reader make alike. A
 * table of sizes for a 62x32 tile drives the loops over the depths; 62 is chosen so that 24-bit
 * rows need padding.
 */
#include "BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "ByteSource.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

// Reads four bytes, lowest first. Each byte is widened to 32 unsigned bits before the shift, as a
// byte of 0x80 or more shifted by 24 would not fit an int. The offset is not checked, so callers
// make sure of the size first.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 | std::uint32_t{bytes[offset + 2]} << 16 |
         std::uint32_t{bytes[offset + 3]} << 24;
}
std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Expected numbers for one depth. At 24 bits a row is 62 * 3 = 186 bytes, padded to 188; 32 rows
// make 6016, and the 54 bytes of headers bring the file to 6070.
struct DepthRow {
  PixelDepth depth;
  std::uint16_t bits;
  std::uint32_t rowSize;
  std::uint32_t pixelData;
  std::uint32_t fileSize;
};

// The sizes a 62x32 tile takes at each depth written.
const DepthRow kTileSizes[] = {
    {PixelDepth::Bits32, 32, 248, 7936, 7990},
    {PixelDepth::Bits24, 24, 188, 6016, 6070},
    {PixelDepth::Bits16, 16, 124, 3968, 4022},
};

TEST(BmpWriter, HeaderFieldsAndSizesOfATileAtEachDepth) {
  for (const DepthRow& row : kTileSizes) {
    SCOPED_TRACE(row.bits);
    const auto bytes = EncodeBmp(TBitmap(62, 32, clWhite, row.depth));
    // Has to stop the test on failure, because the lines below index the bytes without a check.
    ASSERT_EQ(bytes.size(), row.fileSize);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), row.fileSize);
    EXPECT_EQ(U16At(bytes, 6), 0);
    EXPECT_EQ(U16At(bytes, 8), 0);
    // The pixels start right after the 14-byte file header and the 40-byte bitmap header, with no
    // masks or table between, at 16 and 32 bits too.
    EXPECT_EQ(U32At(bytes, 10), 54u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 18), 62u);
    // A positive height says that the rows are stored bottom-up.
    EXPECT_EQ(U32At(bytes, 22), 32u);
    EXPECT_EQ(U16At(bytes, 26), 1);
    EXPECT_EQ(U16At(bytes, 28), row.bits);
    EXPECT_EQ(U32At(bytes, 30), 0u);
    EXPECT_EQ(U32At(bytes, 34), row.pixelData);
    for (std::size_t offset : {38u, 42u, 46u, 50u}) EXPECT_EQ(U32At(bytes, offset), 0u) << offset;
  }
}

TEST(BmpWriter, RowsAreBottomUpWithTheFourthByteOpaqueAndPaddingZero) {
  TBitmap bitmap(62, 32, clWhite, PixelDepth::Bits32);
  bitmap.SetPixel(0, 31, 0x102030);  // bottom-left: the first pixel stored
  bitmap.SetPixel(0, 0, 0x405060);   // top-left: the last row stored
  auto bytes = EncodeBmp(bitmap);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 54, bytes.begin() + 58), (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0xFF}));
  const std::size_t lastRow = 54 + 31 * 248;
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + lastRow, bytes.begin() + lastRow + 4),
            (std::vector<std::uint8_t>{0x60, 0x50, 0x40, 0xFF}));

  // The picture is all white, so its pixel bytes are 0xFF and the two padding bytes, 186 and 187
  // of each row, stand out if they are not cleared.
  bitmap = TBitmap(62, 32, clWhite, PixelDepth::Bits24);
  bytes = EncodeBmp(bitmap);
  for (int row = 0; row < 32; ++row) {
    EXPECT_EQ(bytes[54 + row * 188 + 186], 0);
    EXPECT_EQ(bytes[54 + row * 188 + 187], 0);
  }
}

TEST(BmpWriter, RoundTripsThroughTheReader) {
  const TBitmap picture = testing::DistinctColours(62, 32);
  for (const DepthRow& row : kTileSizes) {
    SCOPED_TRACE(row.bits);
    TBitmap tile(62, 32, clWhite, row.depth);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x) tile.SetPixel(x, y, picture.Pixel(x, y));
    // White must come back exactly even at 16 bits, since a full 5-bit field widens to 255 again;
    // the last check of the loop relies on it.
    tile.SetPixel(5, 5, clWhite);
    const auto bytes = EncodeBmp(tile);
    MemorySource source(bytes);
    // The limit equals the tile's size, so nothing is sampled away.
    const TBitmap back = ReadBmp(source, SampleLimit{62, 32});
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x) {
        const TColor expected = tile.Pixel(x, y);
        const TColor actual = back.Pixel(x, y);
        if (row.depth == PixelDepth::Bits16) {
          // 5 bits a channel survive.
          ASSERT_EQ(actual & 0xF8F8F8, expected & 0xF8F8F8) << x << "," << y;
        } else {
          ASSERT_EQ(actual, expected) << x << "," << y;
        }
      }
    EXPECT_EQ(back.Pixel(5, 5), clWhite);
  }
}

#ifndef _WIN32
// Decodes a BMP file with ImageMagick, a reader artists' tools rely on, into
// 8-bit RGB triples.
std::vector<std::uint8_t> DecodeWithImageMagick(const std::string& path) {
  // The output is bare RGB triples, top row first. The path sits in single quotes and must not
  // contain one. Error text is dropped, so a failed run shows only as too few bytes.
  const std::string command = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
  std::vector<std::uint8_t> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  // An int, because EOF must stay distinct from the byte 0xFF.
  int c;
  while ((c = std::fgetc(pipe)) != EOF) out.push_back(static_cast<std::uint8_t>(c));
  pclose(pipe);
  return out;
}

TEST(BmpWriter, ImageMagickReadsEveryPixelOfEveryDepth) {
  const testing::ScratchFolder folder("tessaro-writer");
  const auto path = (folder / "tile.bmp").string();
  const TBitmap picture = testing::DistinctColours(62, 32);
  for (const DepthRow& row : kTileSizes) {
    SCOPED_TRACE(row.bits);
    TBitmap tile(62, 32, clWhite, row.depth);
    // Every third pixel along a row stays white, so the known colours alternate with the
    // background.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x)
        if ((x + y) % 3 != 0) tile.SetPixel(x, y, picture.Pixel(x, y));
    testing::WriteFile(path, EncodeBmp(tile));
    const auto rgb = DecodeWithImageMagick(path);
    ASSERT_EQ(rgb.size(), 62u * 32u * 3u) << "ImageMagick's convert could not read the file";
    // At 16 bits only the upper five bits of a channel are stored, so the lower three are left out
    // of the comparison.
    const std::uint8_t keep = row.depth == PixelDepth::Bits16 ? 0xF8 : 0xFF;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x) {
        // Three bytes a pixel and no padding between rows: x = 1, y = 1 is at (62 + 1) * 3 = 189.
        const std::size_t i = (static_cast<std::size_t>(y) * 62 + static_cast<std::size_t>(x)) * 3;
        const TColor colour = tile.Pixel(x, y);
        ASSERT_EQ(rgb[i] & keep, RedOf(colour) & keep) << x << "," << y;
        ASSERT_EQ(rgb[i + 1] & keep, GreenOf(colour) & keep) << x << "," << y;
        ASSERT_EQ(rgb[i + 2] & keep, BlueOf(colour) & keep) << x << "," << y;
      }
  }
}
#endif

}  // namespace
}  // namespace tessaro
