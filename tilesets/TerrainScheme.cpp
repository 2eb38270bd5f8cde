/*
 * Draws the tiles of a set by copying 2x2 cells out of the floors, while the virtual TerrainOfCell
 * and PathOfCell decide which floor each cell comes from. DrawTile works out the terrains of all
 * cells before it copies, because a rim depends on a cell's neighbours. SchemeFor hands out the
 * scheme that does the deciding.
 */
#include "TerrainScheme.h"

#include <algorithm>

#include "FloorProjection.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "LandscapeScheme.h"

namespace tessaro {

namespace {

// Numbers count from 1 and the span from 0. Number 0, a number past the end and an empty slot all
// throw.
const TBitmap& FloorOf(int number, std::span<const TBitmap* const> floors) {
  if (number < 1 || static_cast<std::size_t>(number) > floors.size() || floors[static_cast<std::size_t>(number - 1)] == nullptr)
    throw InternalError(messages::kTransitionOfTerrains);
  return *floors[static_cast<std::size_t>(number - 1)];
}

void CopyCell(const TBitmap& from, int column, int row, int side, TBitmap& to) {
  const TRect cell = LfCellAt(column, row, side);
  // LfCellAt counts from the top of the square, which lies at the bottom of the picture: with a
  // side of 32 in a picture 96 high, rows move down by 64. The same shift serves both pictures, so
  // they must be equally high.
  const int below = to.Height() - side;
  for (int y = cell.Top + below; y < cell.Bottom + below; ++y)
    for (int x = cell.Left; x < cell.Right; ++x) to.SetPixel(x, y, from.Pixel(x, y));
}

// The terrains of a tile's cells, row by row.
class CellTerrains {
 public:
  CellTerrains(const TerrainScheme& scheme, const TerrainCorners& corners, int cells) : cells_(cells) {
    terrains_.reserve(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells));
    for (int row = 0; row < cells; ++row)
      for (int column = 0; column < cells; ++column) terrains_.push_back(scheme.TerrainOfCell(corners, column, row, cells));
  }

  // Beyond the edges, the cells on them.
  int At(int column, int row) const {
    // With 16 cells a side, column -2 reads column 0 and column 17 reads column 15.
    const auto clamped = [&](int index) { return std::clamp(index, 0, cells_ - 1); };
    return terrains_[static_cast<std::size_t>(clamped(row) * cells_ + clamped(column))];
  }

  // Whether a cell of another terrain lies within `reach` cells across and
  // down. Beyond the edges only cells on them are looked at, which lie
  // nearer, so a rim never strays from a boundary.
  bool NearAnother(int column, int row, int reach) const {
    const int own = At(column, row);
    // Looks at a square of 9 cells for a reach of 1 and 25 for a reach of 2, the cell itself
    // included, which does no harm as it equals `own`.
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (At(column + dx, row + dy) != own) return true;
    return false;
  }

 private:
  int cells_;
  std::vector<int> terrains_;
};

}  // namespace

int RimWidth(int cells) { return cells >= 16 ? 2 : 1; }

TBitmap TerrainScheme::DrawTile(const TerrainCorners& corners, std::span<const TBitmap* const> floors, int side,
                                std::span<const TBitmap* const> rims) const {
  // Starting from a whole floor gives the tile its size and its pixels outside the cells, which
  // the loop leaves alone.
  TBitmap tile = FloorOf(corners.topLeft, floors);
  const int cells = side / 2;
  const CellTerrains terrains(*this, corners, cells);
  const int reach = RimWidth(cells);
  for (int row = 0; row < cells; ++row)
    for (int column = 0; column < cells; ++column) {
      const int terrain = terrains.At(column, row);
      // `rims` needs a slot for every terrain number unless it is empty. A null slot falls back to
      // the plain floor, so FloorOf doesn't throw for a terrain without a rim.
      const bool rimmed = !rims.empty() && rims[static_cast<std::size_t>(terrain - 1)] != nullptr &&
                          terrains.NearAnother(column, row, reach);
      CopyCell(FloorOf(terrain, rimmed ? rims : floors), column, row, side, tile);
    }
  return tile;
}

TBitmap TerrainScheme::DrawPathTile(const PathEdges& edges, std::span<const TBitmap* const> floors, int side) const {
  if (floors.empty()) throw InternalError(messages::kTransitionOfTerrains);
  const TBitmap& first = *floors.front();
  // Starts clear, since cells whose path is 0 are skipped below; FloorOf would throw for them.
  TBitmap tile(first.Width(), first.Height(), clClear, PixelDepth::Bits32);
  const int cells = side / 2;
  for (int row = 0; row < cells; ++row)
    for (int column = 0; column < cells; ++column)
      if (const int path = PathOfCell(edges, column, row, cells); path != 0)
        CopyCell(FloorOf(path, floors), column, row, side, tile);
  return tile;
}

// A run's terrains make one landscape where any of them meet.
const TerrainScheme* SchemeFor(const ConversionSettings& settings) {
  // Made at the first call and kept until the program ends, so a tileset may go on using the
  // scheme.
  static const LandscapeScheme landscape;
  return settings.terrains ? &landscape : nullptr;
}

}  // namespace tessaro
