#pragma once

#include <vector>

#include "Tile.h"
#include "TileSet.h"

namespace tessaro {

// The tileset of a terrain run, from one floor per terrain in the order the
// terrains are numbered: first the floors themselves, each the pure tile of
// its terrain (all four corners its own), then for every pair of terrains
// (TerrainPairs) its 14 mixed corner patterns in the patterns' order. A
// transition is an LF floor named FIRST_SECOND_DIGITS ("grass_sand_0111",
// PatternDigits), its `source` the two terrains' file names. Each terrain
// is named after its floor's texture and coloured as its texture's average.
// The floors must be LF floors of one size with the square of side `side`
// laid at their bottom, at least two of them: InternalError otherwise.
TileSet MakeTerrainTileSet(std::vector<Tile> floors, int side);

// The average colour of the square laid in an LF floor (the pixels of its
// diamond, which are the square's), each texel weighed by its opacity;
// black when all are clear.
TColor AverageColourOfFloor(const TBitmap& floor, int side);

}  // namespace tessaro
