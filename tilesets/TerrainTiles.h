#pragma once

#include <vector>

#include "TerrainScheme.h"
#include "Tile.h"
#include "TileSet.h"

namespace tessaro {

// The tileset of a terrain run, from the terrains' tiles: one floor per
// texture in the inputs' order, and with --blocks each texture's block and
// walls among them. Each texture's name says what it is (TerrainRoles.h):
// the terrains are numbered in their order. First come the terrains' floors
// themselves, each the pure tile of its terrain (all four corners its own),
// then the scheme's patterns in its order, each drawn by the scheme with the
// terrains' rims, then the variants (pure tiles of their terrains), then the
// scheme's path patterns, then the terrains' blocks and walls as they were
// given (those of paths, rims and variants are left out). A pattern's tile is
// an LF floor drawn by the scheme, as tall as the floors, named after the
// terrains or paths it lists and its code ("grass_sand_0111"), its `source`
// their file names. Each terrain and path is named after its texture and
// coloured as its texture's average. The floors must be LF floors of one
// size with the square of side `side` laid at their bottom, two terrains
// among them at least, and every tile as large as the floors: InternalError
// otherwise. The scheme must outlive the tileset.
TileSet MakeTerrainTileSet(std::vector<Tile> terrainTiles, int side, const TerrainScheme& scheme);

// The average colour of the square laid in an LF floor (the pixels of its
// diamond, which are the square's), each texel weighed by its opacity;
// black when all are clear.
TColor AverageColourOfFloor(const TBitmap& floor, int side);

}  // namespace tessaro
