#pragma once

#include <optional>
#include <string>

#include "TileSet.h"
#include "TiledModel.h"

namespace tessaro {

// The map editor's terrain brush paints from a Wang set: for every tile the
// terrain at each of its corners. A set of terrains is one set of its
// scheme's type named as the tileset, standing for itself with the tile
// the scheme shows it by, a colour for each terrain in the set's order (its
// name, its texture's average and its pure floor) and every tile with its
// corners; a set of floors has none.
std::optional<tiled::WangSet> DescribeWangSet(const TileSet& tiles, const std::string& name);

// A set of terrains with paths has a second set, of the edge type, named
// NAME paths: standing for itself with the first path's tile, a colour for
// each path in the set's order (its name, its texture's average and its
// tile) and every path tile with its edges; a set without paths has none.
std::optional<tiled::WangSet> DescribePathSet(const TileSet& tiles, const std::string& name);

// The paths in the Wang id's edge places; its corners are none.
tiled::WangId WangIdOf(const PathEdges& edges);

// The corners in the Wang id's corner places; its edges are none, as a
// corner set has them.
tiled::WangId WangIdOf(const TerrainCorners& corners);

// "#rrggbb", as the editor writes colours.
std::string HexColour(TColor colour);

}  // namespace tessaro
