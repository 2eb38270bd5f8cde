#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MapConversion.h"
#include "TiledModel.h"

namespace tessaro::maps {

// What stands up on a converted map instead of lying flat: the cells of the
// standing layers (named by the run, or whose boolean property `stand` is
// true), save those whose tile's own `stand` is false, and every cell whose
// tile's `stand` is true on any layer; and the tile objects of the standing
// object layers. Cells of hidden layers stay as they are.

// The most cells that may stand on one map: every cell of a map of
// 1024 x 1024, held at 40 bytes each while they are found.
inline constexpr std::size_t kMaxStandingCells = std::size_t{1} << 20;

// A standing cell, where the square map has it.
struct StandingCell {
  long long x = 0;
  long long y = 0;
  std::size_t order = 0;  // its layer's place in the square map's drawing order
  std::uint32_t gid = 0;  // flip bits included
  double opacity = 1;     // its layer's, times its groups'
};

// Standing cells that touch (sharing an edge, on any layer, one above
// another in the same place included): one object, its picture the cells'
// bounding box and its foot the middle of its bottom row.
struct CellObject {
  std::vector<StandingCell> cells;  // in drawing order
  long long left = 0, top = 0, right = 0, bottom = 0;  // the cells' bounding box, inclusive
  long long footLeft = 0, footRight = 0;               // the bottom row's first and last cell
};

// A tile object of a standing object layer, as the square map has it.
struct TileObject {
  tiled::MapObject object;
  std::string alignment;      // its tileset's object alignment
  int tileSide = 0;           // its tileset's tiles' side
  std::size_t placement = 0;  // its tileset
};

struct StandingPlan {
  std::vector<CellObject> cells;          // in the order their first cell is found, row by row
  std::vector<TileObject> tileObjects;    // in the map's order
  std::vector<std::string> unknownLayers; // asked to stand, and no layer of the map has that name

  bool Empty() const { return cells.empty() && tileObjects.empty(); }
};

// Finds what stands in `map` and takes it out of the map's layers, which
// keep what lies flat on them. `tilesets` are the square tilesets of the
// placements, in their order, for their tiles' `stand` properties. The map
// must have passed SurveyMap.
StandingPlan TakeStanding(tiled::Map& map, const std::vector<TilesetPlacement>& placements,
                          const std::vector<const tiled::Tileset*>& tilesets, const std::vector<std::string>& layers);

// A layer that could stand, as a front end offers it: every tile, object
// and group layer by name, in the map's order (a name once), and whether
// its own property `stand` already stands it.
struct LayerToStand {
  std::string name;
  bool standsByItself = false;
  friend bool operator==(const LayerToStand&, const LayerToStand&) = default;
};
std::vector<LayerToStand> LayersToStand(const tiled::Map& map);

// Whether anything in the map could stand at all: some layer is asked to,
// or some tile says so. Nothing is searched otherwise.
bool MayStand(const tiled::Map& map, const std::vector<const tiled::Tileset*>& tilesets,
              const std::vector<std::string>& layers);

}  // namespace tessaro::maps
