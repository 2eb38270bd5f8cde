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

void PutAbsoluteRun(Bytes& out, const std::vector<std::uint8_t>& row, std::size_t from, std::size_t count,
                    bool fourBit) {
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(count));
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; i += fourBit ? 2 : 1, ++bytes) {
    const std::uint8_t high = row[from + i];
    const std::uint8_t low = fourBit && i + 1 < count ? row[from + i + 1] : 0;
    out.push_back(fourBit ? static_cast<std::uint8_t>(high << 4 | low) : high);
  }
  if (bytes % 2 != 0) out.push_back(0);  // absolute runs end on a 16-bit word
}

// RLE8 or RLE4: stretches of index 0 as deltas (skipped pixels keep the
// colour of index 0), other equal pixels as encoded runs, stretches of three
// or more distinct pixels as absolute runs; rows bottom-up, each closed by an
// end of line.
Bytes EncodeRunLength(const Indices& rowsTopDown, bool fourBit) {
  Bytes out;
  for (auto row = rowsTopDown.rbegin(); row != rowsTopDown.rend(); ++row) {
    std::size_t x = 0;
    while (x < row->size()) {
      std::size_t same = 1;
      while (x + same < row->size() && same < 255 && (*row)[x + same] == (*row)[x]) ++same;
      std::size_t distinct = 1;
      while (x + distinct < row->size() && distinct < 255 && (*row)[x + distinct] != (*row)[x + distinct - 1])
        ++distinct;
      if ((*row)[x] == 0 && same >= 2) {
        out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(same), 0});
        x += same;
      } else if (same == 1 && distinct >= 3) {
        PutAbsoluteRun(out, *row, x, distinct, fourBit);
        x += distinct;
      } else {
        out.push_back(static_cast<std::uint8_t>(same));
        out.push_back(fourBit ? static_cast<std::uint8_t>((*row)[x] << 4 | (*row)[x]) : (*row)[x]);
        x += same;
      }
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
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
    f.pixels = EncodeRunLength(rows, c.fourBit);
    const TBitmap fromRunLength = Read(testing::BuildBmp(f));
    const TBitmap uncompressed = Read(testing::UncompressedBmp(PictureOf(rows, table), 8, table));
    ASSERT_EQ(fromRunLength.Width(), 32);
    EXPECT_EQ(fromRunLength, uncompressed);
  }
}

}  // namespace
}  // namespace tessaro
