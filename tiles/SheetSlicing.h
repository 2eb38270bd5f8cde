#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "PictureReader.h"

namespace tessaro {

// How a sheet is cut, as map editors draw tilesets: cells of W x H pixels,
// `spacing` pixels between neighbouring cells and `margin` pixels around them
// all, read row by row from the top left.
struct SliceGrid {
  std::uint32_t cellWidth = 0;
  std::uint32_t cellHeight = 0;
  std::uint32_t spacing = 0;
  std::uint32_t margin = 0;
};

// The whole cells of a sheet of the given size, and the cells cut short by
// its right or bottom edge, which are left out.
struct SheetCells {
  std::uint64_t columns = 0;
  std::uint64_t rows = 0;
  std::uint64_t partial = 0;
};
SheetCells CellsOf(const SliceGrid& grid, PictureSize size);

// The cells of the sheet read from `source` that SliceSheet would cut
// for squares of side `side`, told from its header alone: no pixel is read.
// Throws ImageError as reading does, and as SliceSheet refuses the sheet.
SheetCells CellsOfSheet(ByteSource& source, const SliceGrid& grid, int side, PictureFormats accepted,
                        const ReadRules& rules = {});

// One cell as a texture: its place in the sheet and its picture sampled for
// a square of side N, exactly as that cell cut out into a file of its own
// would be read.
struct SheetCell {
  std::uint64_t row = 0;
  std::uint64_t column = 0;
  TBitmap picture;
};

struct SlicedSheet {
  std::vector<SheetCell> cells;  // row by row
  std::uint64_t partial = 0;
};

// The most cell samples a sheet may keep at once: 64 MB of pixels.
inline constexpr std::uint64_t kMaxSlicedSamples = std::uint64_t{1} << 24;
// The most pixels a sheet's cells may become, imported squares and tiles
// together: 512 MB of pixels, as many as 26,000 cells at side 32.
inline constexpr std::uint64_t kMaxSlicedOutputPixels = std::uint64_t{1} << 27;

// Reads the sheet once through the picture readers, keeping only the pixels
// the cells' sampling takes (at most N x N a cell, never the whole sheet),
// and cuts them into cells. Throws ImageError as reading does, and when no
// whole cell fits, or the cells would keep more than kMaxSlicedSamples or
// become more than kMaxSlicedOutputPixels; both are told from the header,
// before any pixel is read.
SlicedSheet SliceSheet(ByteSource& source, const SliceGrid& grid, int side, PictureFormats accepted,
                       const ReadRules& rules = {});
SlicedSheet SliceSheet(const std::string& path, const SliceGrid& grid, int side, PictureFormats accepted,
                       const ReadRules& rules = {});

}  // namespace tessaro
