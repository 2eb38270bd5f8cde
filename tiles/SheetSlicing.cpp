#include "SheetSlicing.h"

#include <algorithm>

#include "Canvas.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "TileMessages.h"

namespace tessaro {
namespace {

// Whole cells along one axis of `length` pixels, and whether a cell cut
// short follows them: more is left after the last whole cell and its
// spacing than the margin on the far side.
std::pair<std::uint64_t, bool> CellsAlong(std::uint64_t length, std::uint64_t cell, std::uint64_t spacing,
                                          std::uint64_t margin) {
  if (length <= margin) return {0, false};
  const std::uint64_t inside = length - margin;
  const std::uint64_t whole = inside < cell ? 0 : (inside - cell) / (cell + spacing) + 1;
  const std::uint64_t used = whole * (cell + spacing);
  return {whole, used < inside && inside - used > margin};
}

// The source indices a cell's own read keeps along one axis, for every
// whole cell in turn: each cell sampled for the square as if alone.
std::vector<std::uint64_t> KeptAlong(std::uint64_t cells, std::uint64_t cell, std::uint64_t spacing,
                                     std::uint64_t margin, int side) {
  const AxisSampler alone(cell, static_cast<std::uint64_t>(side));
  std::vector<std::uint64_t> kept;
  kept.reserve(static_cast<std::size_t>(cells) * static_cast<std::size_t>(alone.DestLength()));
  for (std::uint64_t index = 0; index < cells; ++index)
    for (int dest = 0; dest < alone.DestLength(); ++dest)
      kept.push_back(margin + index * (cell + spacing) + alone.SourceOf(static_cast<std::uint64_t>(dest)));
  return kept;
}

TBitmap Crop(const TBitmap& samples, int left, int top, int width, int height) {
  TBitmap cell(width, height);
  TCanvas(cell).CopyRect(TRect{0, 0, width, height}, samples, TRect{left, top, left + width, top + height});
  return cell;
}

// Whether the cells would keep more samples, or become more pixels, than a
// sheet may hold at once.
bool TooManyCells(const SliceGrid& grid, const SheetCells& cells, int side) {
  const auto n = static_cast<std::uint64_t>(side);
  const std::uint64_t count = cells.columns * cells.rows;
  const std::uint64_t cellSamples = std::min<std::uint64_t>(grid.cellWidth, n) * std::min<std::uint64_t>(grid.cellHeight, n);
  const std::uint64_t cellOutput = n * n + 2 * static_cast<std::uint64_t>(TileWidthFor(side) * TileHeightFor(side));
  return count > kMaxSlicedSamples / cellSamples || count > kMaxSlicedOutputPixels / cellOutput;
}

// The cells of a sheet of `size`; none fitting, or more than a sheet may
// hold, is an ImageError.
SheetCells CheckedCells(const SliceGrid& grid, PictureSize size, int side) {
  const SheetCells cells = CellsOf(grid, size);
  if (cells.columns == 0 || cells.rows == 0)
    throw ImageError(messages::NoWholeCell(grid.cellWidth, grid.cellHeight, size.width, size.height));
  if (TooManyCells(grid, cells, side)) throw ImageError(messages::TooManyCells(cells.columns, cells.rows));
  return cells;
}

}  // namespace

SheetCells CellsOf(const SliceGrid& grid, PictureSize size) {
  const auto [columns, partialColumn] = CellsAlong(size.width, grid.cellWidth, grid.spacing, grid.margin);
  const auto [rows, partialRow] = CellsAlong(size.height, grid.cellHeight, grid.spacing, grid.margin);
  const std::uint64_t partialColumns = partialColumn ? 1 : 0, partialRows = partialRow ? 1 : 0;
  return SheetCells{columns, rows, partialColumns * rows + partialRows * columns + partialColumns * partialRows};
}

SheetCells CellsOfSheet(ByteSource& source, const SliceGrid& grid, int side, PictureFormats accepted,
                        const ReadRules& rules) {
  // The readers ask for the sampling once the header is read: the answer is
  // taken there, and reading ends before the first pixel.
  struct HeaderRead {};
  SheetCells cells;
  try {
    ReadPictureSampled(
        source,
        [&](PictureSize size) -> PictureSampling {
          cells = CheckedCells(grid, size, side);
          throw HeaderRead{};
        },
        accepted, rules);
  } catch (const HeaderRead&) {
  }
  return cells;
}

SlicedSheet SliceSheet(ByteSource& source, const SliceGrid& grid, int side, PictureFormats accepted,
                       const ReadRules& rules) {
  SheetCells cells;
  PictureSize sheetSize;
  const TBitmap samples = ReadPictureSampled(
      source,
      [&](PictureSize size) {
        sheetSize = size;
        cells = CheckedCells(grid, size, side);
        return PictureSampling{
            AxisSampler(size.width, KeptAlong(cells.columns, grid.cellWidth, grid.spacing, grid.margin, side)),
            AxisSampler(size.height, KeptAlong(cells.rows, grid.cellHeight, grid.spacing, grid.margin, side))};
      },
      accepted, rules);

  // A 0-byte file is an empty picture, read without a header to size.
  if (cells.columns == 0 || cells.rows == 0)
    throw ImageError(messages::NoWholeCell(grid.cellWidth, grid.cellHeight, sheetSize.width, sheetSize.height));
  const int cellWidth = samples.Width() / static_cast<int>(cells.columns);
  const int cellHeight = samples.Height() / static_cast<int>(cells.rows);
  SlicedSheet sheet;
  sheet.partial = cells.partial;
  sheet.cells.reserve(static_cast<std::size_t>(cells.columns * cells.rows));
  for (std::uint64_t row = 0; row < cells.rows; ++row)
    for (std::uint64_t column = 0; column < cells.columns; ++column)
      sheet.cells.push_back(SheetCell{row, column,
                                      Crop(samples, static_cast<int>(column) * cellWidth,
                                           static_cast<int>(row) * cellHeight, cellWidth, cellHeight)});
  return sheet;
}

SlicedSheet SliceSheet(const std::string& path, const SliceGrid& grid, int side, PictureFormats accepted,
                       const ReadRules& rules) {
  FileSource source(path);
  return SliceSheet(source, grid, side, accepted, rules);
}

}  // namespace tessaro
