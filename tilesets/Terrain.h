#pragma once

#include <cstddef>
#include <string>

#include "Colour.h"

namespace tessaro {

// A terrain of a tileset: what the map editor's terrain brush paints with.
// Its number in the set (TerrainCorners) is its place in the tileset's list
// plus one.
struct Terrain {
  std::string name;      // the input's stem: "grass"
  TColor colour = 0;     // its texture's average, the swatch the editor shows
  std::size_t tile = 0;  // its pure floor, all four corners its own
};

}  // namespace tessaro
