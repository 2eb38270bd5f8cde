#include "TerrainScheme.h"

#include "FloorProjection.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "LandscapeScheme.h"

namespace tessaro {

TBitmap TerrainScheme::DrawTile(const TerrainCorners& corners, std::span<const TBitmap* const> floors,
                                int side) const {
  const auto floorOf = [&](int terrain) -> const TBitmap& {
    if (terrain < 1 || static_cast<std::size_t>(terrain) > floors.size())
      throw InternalError(messages::kTransitionOfTerrains);
    return *floors[static_cast<std::size_t>(terrain - 1)];
  };
  TBitmap tile = floorOf(corners.topLeft);
  const int cells = side / 2;
  const int below = tile.Height() - side;
  for (int row = 0; row < cells; ++row)
    for (int column = 0; column < cells; ++column) {
      const TBitmap& floor = floorOf(TerrainOfCell(corners, column, row, cells));
      const TRect cell = LfCellAt(column, row, side);
      for (int y = cell.Top + below; y < cell.Bottom + below; ++y)
        for (int x = cell.Left; x < cell.Right; ++x) tile.SetPixel(x, y, floor.Pixel(x, y));
    }
  return tile;
}

// A run's terrains make one landscape where any of them meet.
const TerrainScheme* SchemeFor(const ConversionSettings& settings) {
  static const LandscapeScheme landscape;
  return settings.terrains ? &landscape : nullptr;
}

}  // namespace tessaro
