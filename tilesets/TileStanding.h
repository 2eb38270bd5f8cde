#pragma once

#include <vector>

#include "ConversionSettings.h"
#include "Tile.h"

namespace tessaro {

// Tiles that stand on a cell of the 2N x N grid: drawn bottom-aligned on
// it, as the map editor draws every tile, a tile taller than N rises above
// the cell.

// The height of a tile of this sort for squares of side N.
constexpr int TileHeightOf(const TileVariant& variant, int side) { return variant.sidesHigh * side; }

// Whether any of the tiles rises above its cell (a block, a wall).
bool HoldsStandingTiles(const std::vector<Tile>& tiles);

// The height of the tiles of a tileset made with these settings: its
// tallest sort's.
int TilesetTileHeight(const ConversionSettings& settings);

// Every tile made `height` tall, its picture bottom-aligned with clear rows
// above it, so that it stands on its cell where taller tiles stand on
// theirs. Tiles already that tall are kept as they are.
std::vector<Tile> StandOnCells(std::vector<Tile> tiles, int height);

}  // namespace tessaro
