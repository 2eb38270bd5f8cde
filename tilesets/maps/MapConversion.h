#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TileVariants.h"
#include "TiledModel.h"

namespace tessaro::maps {

// One of a map's tilesets as the conversion renumbers it.
struct TilesetPlacement {
  std::uint32_t firstGid = 1;  // in the square map
  std::uint32_t tileCount = 0;
  int tileSide = 0;                         // of the square tiles
  std::uint32_t newFirstGid = 1;            // in the isometric map
  const TileVariants* variants = nullptr;   // numbered before the map is converted
};

// Refuses, with the reason, a map whose grid is not of squares: hexagonal,
// staggered or already isometric maps, and orthogonal maps of oblong cells.
void CheckSquareGrid(const tiled::Map& map);

// What the map shows of its tilesets and what its conversion leaves out.
struct MapSurvey {
  std::vector<TileVariants> variants;  // per placement, in the placements' order
  std::vector<std::string> leftOut;    // image layers and objects made from templates, in the user's words
};

// Finds every cell's and tile object's tile in the tileset holding it (the
// one of the highest first id not above it, as the editor finds it) and
// notes the flipped ones. Throws ImageError naming the cell or object whose
// tile no tileset holds.
MapSurvey SurveyMap(const tiled::Map& map, const std::vector<TilesetPlacement>& placements);

// Each tileset keeps its first id unless the variants of the one before
// grew into it; `tileCounts` are the converted tilesets' counts.
void PlaceTilesets(std::vector<TilesetPlacement>& placements, const std::vector<std::uint32_t>& tileCounts);

// The square map laid down as an isometric one on floors of `side`: the
// same cells showing the converted tiles (a flipped cell its variant),
// every object's position, size and points scaled from the map's tile side
// to `side` (a tile object's size to its floor's), offsets moved as the
// picture moves, image layers and objects made from templates left out,
// and `tilesets` in place of the map's own. SurveyMap must have accepted
// the map: InternalError otherwise.
tiled::Map ConvertMap(tiled::Map square, const std::vector<TilesetPlacement>& placements, std::vector<tiled::MapTileset> tilesets, int side);

}  // namespace tessaro::maps
