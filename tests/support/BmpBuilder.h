#pragma once

// Builds BMP files in memory for the tests, field by field, so that every
// header variant and every broken file can be made in a line or two.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Colour.h"

namespace tessaro::testing {

using Bytes = std::vector<std::uint8_t>;

struct BmpFields {
  std::uint32_t headerSize = 40;  // 12 writes a core header
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::optional<std::uint32_t> imageSize;  // unset: the pixel data's length
  std::uint32_t coloursUsed = 0;
  std::optional<std::uint32_t> dataOffset;  // unset: right after the table
  std::array<std::uint32_t, 4> headerMasks{};  // red, green, blue, alpha, for headers of 52+ bytes
  std::vector<std::uint32_t> masksAfterHeader;  // written after a 40-byte header
  std::vector<TColor> colourTable;  // 3 bytes an entry after a core header, else 4
  Bytes gap;  // bytes between the table and the pixel data
  Bytes pixels;
};

// The whole file: file header, bitmap header, masks, table, gap, pixels.
Bytes BuildBmp(const BmpFields& fields);

// Stored rows of `picture`, bottom-up unless `topDown`, each padded to 4
// bytes. At 8 bits or fewer each pixel is its index in `table` (which must
// hold every colour); at 16 the 5-5-5 layout; at 24 and 32 blue, green, red.
Bytes EncodeRows(const TBitmap& picture, std::uint16_t bitsPerPixel, const std::vector<TColor>& table = {},
                 bool topDown = false);

// A complete uncompressed BMP of `picture` at the given depth, with a
// 40-byte header unless told otherwise.
Bytes UncompressedBmp(const TBitmap& picture, std::uint16_t bitsPerPixel, const std::vector<TColor>& table = {},
                      bool topDown = false, std::uint32_t headerSize = 40);

// An 8-bit BMP whose colour table holds `table` alone, however short, and
// declares no colour count: only the pixel offset in the file header says
// where the table ends, as in OS/2 files with a core header.
Bytes ShortTableBmp(const TBitmap& picture, const std::vector<TColor>& table, std::uint32_t headerSize = 12);

// A picture whose pixels run through `entries` distinct colours in turn,
// from the first pixel of the top row on, so that ColourTableOf lists them in
// that order; every colour is used once the picture has `entries` pixels.
TBitmap TableSweep(int entries, int width, int height);

// A 32-bit BMP with bit fields and an alpha mask (8 bits each, alpha in the
// top byte) in a header of `headerSize` bytes (56, 108 or 124), storing each
// pixel's own alpha; with `compression` 0 the same bytes are declared plain
// RGB, whose fourth byte is no alpha.
Bytes AlphaMaskBmp(const TBitmap& picture, std::uint32_t headerSize = 124, std::uint32_t compression = 3);

// A picture whose pixels all differ in colour, with alpha running through
// clear, partly clear and opaque (every alpha in some pixel once the picture
// has 256 pixels or more).
TBitmap TranslucentColours(int width, int height);

// RLE8 or RLE4 of an indexed picture, using every kind of command: stretches
// of index 0 as deltas (skipped pixels keep the colour of index 0), other
// equal pixels as encoded runs, stretches of three or more distinct pixels as
// absolute runs with their word padding; rows bottom-up, each closed by an
// end of line, then end of bitmap.
Bytes EncodeRunLength(const std::vector<std::vector<std::uint8_t>>& rowsTopDown, bool fourBit);

// A picture whose pixels all differ and none is white.
TBitmap DistinctColours(int width, int height);

// The table of all colours of `picture` in first-seen order (at most 256).
std::vector<TColor> ColourTableOf(const TBitmap& picture);

// A new empty folder under the system's temporary folder, unique to this
// process and call, so that suites running side by side never share files.
std::filesystem::path MakeTempFolder(const std::string& stem);

// Writes bytes to a file, for tests that go through paths.
void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadWholeFile(const std::string& path);

}  // namespace tessaro::testing
