// Run-length pictures larger than the imported picture are decoded column by
// sampled column; they must come out exactly as the same picture stored
// uncompressed and sampled the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BmpBuilder.h"
#include "BmpReader.h"

namespace tessaro {
namespace {

using testing::BmpFields;
using testing::Bytes;
using Indices = std::vector<std::vector<std::uint8_t>>;

// Rows of indices mixing long runs, single pixels and stretches of distinct
// pixels, so that both run kinds start and end on and off sampled columns.
Indices MixedIndices(int width, int height, unsigned colours) {
  Indices rows(static_cast<std::size_t>(height), std::vector<std::uint8_t>(static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int band = (x / (3 + y % 7)) % 4;
      const unsigned index = band == 0 ? static_cast<unsigned>(x * 7 + y)
                             : band == 3 ? 0u
                                         : static_cast<unsigned>(y + band);
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(index % colours);
    }
  return rows;
}

std::vector<TColor> Palette(unsigned colours) {
  std::vector<TColor> table;
  for (unsigned i = 0; i < colours; ++i) table.push_back(RGBColour(static_cast<std::uint8_t>(i * 13), 0x40, 0x80));
  return table;
}

TBitmap PictureOf(const Indices& rows, const std::vector<TColor>& table) {
  TBitmap picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, table[rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]]);
  return picture;
}

TBitmap Read(const Bytes& file) {
  MemorySource source(file);
  return ReadBmp(source, SampleLimit{32, 32});
}

// Exists because run-length decoding was changed to visit only the sampled
// columns of each run (a 1 MB file used to cost seconds of CPU).
TEST(RunLengthSampling, WidePicturesSampleLikeTheUncompressedPicture) {
  struct Case {
    int width, height;
    bool fourBit;
  };
  const Case cases[] = {{100, 40, false}, {100, 40, true}, {33, 90, false}, {257, 5, true}, {1000, 33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.fourBit ? " RLE4" : " RLE8"));
    const unsigned colours = c.fourBit ? 16 : 200;
    const Indices rows = MixedIndices(c.width, c.height, colours);
    const std::vector<TColor> table = Palette(colours);
    BmpFields f;
    f.width = c.width;
    f.height = c.height;
    f.bitsPerPixel = c.fourBit ? 4 : 8;
    f.compression = c.fourBit ? 2 : 1;
    f.coloursUsed = colours;
    f.colourTable = table;
    f.pixels = testing::EncodeRunLength(rows, c.fourBit);
    const TBitmap fromRunLength = Read(testing::BuildBmp(f));
    const TBitmap uncompressed = Read(testing::UncompressedBmp(PictureOf(rows, table), 8, table));
    ASSERT_EQ(fromRunLength.Width(), 32);
    EXPECT_EQ(fromRunLength, uncompressed);
  }
}

}  // namespace
}  // namespace tessaro
