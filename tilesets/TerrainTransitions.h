#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Tile.h"

namespace tessaro {

// How terrains meet inside one floor tile. A transition is an LF floor whose
// every 2x2 cell is copied whole from the floor of one of its corner
// terrains; its corners are those of the map's tile space, which an
// isometric map puts at the diamond's vertices: top-left at the top,
// top-right at the right, bottom-right at the bottom, bottom-left at the
// left.

// Two terrains by their numbers in the set, the first before the second.
struct TerrainPair {
  int first = 0;
  int second = 0;
};

// Every pair of `count` terrains numbered from 1, in the set's order:
// (1,2), (1,3), ..., (2,3), ...
std::vector<TerrainPair> TerrainPairs(int count);

// A corner pattern of a pair: four bits for the top-left, top-right,
// bottom-right and bottom-left corners, from the highest down; a set bit is
// the second terrain. 0 and 15 are the pure floors, 1 to 14 the mixed ones.
inline constexpr int kMixedPatterns = 14;
TerrainCorners CornersOfPattern(int pattern, const TerrainPair& pair);

// The pattern's four digits in the bits' order: "0111".
std::string PatternDigits(int pattern);

// Tiles a set of `terrains` terrains holds: `tilesPerTerrain` each (its pure
// floor, and with blocks its block and walls) and the mixed patterns of
// every pair (exact below 2^30 terrains and a few tiles each).
std::uint64_t TerrainTileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain = 1);

// The most terrains whose tiles fit in `capacity` tiles.
std::uint64_t TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain = 1);

// The terrain cell (column, row) takes in a tile with these corners, cells
// counted as in the square (LfCellAt), `cells` a side. Each cell is weighed
// by its place between the four vertices (a bilinear blend of the corners,
// the vertex cells wholly their vertex's), the place moved a little inside
// the tile so that boundaries bend; where the two terrains hold opposite
// corners the lower-numbered one runs through the centre, and a tie goes to
// it too. Both fade to nothing at the diamond's edges, so the cells along
// an edge depend on that edge's two corners alone, and two tiles laid side
// by side continue each other's boundary. Corners of more than two
// terrains, or fewer than two cells a side, are the caller's fault:
// InternalError.
int TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells);

// The tile with these corners drawn from `floors`, the LF floors of the
// terrains in their numbers' order, all of one size with the square of side
// `side` laid at their bottom. Everything outside the diamond is as the
// floors have it.
TBitmap DrawTransition(const TerrainCorners& corners, std::span<const TBitmap* const> floors, int side);

}  // namespace tessaro
