#pragma once

#include <string>
#include <vector>

#include "TerrainScheme.h"

namespace tessaro {

// The set of terrains made of every pair of them: each terrain's pure floor,
// then for every pair (TerrainPairs) its 14 mixed corner patterns in the
// patterns' order, each tile's corners of its pair's two terrains alone and
// its cells drawn by how two terrains meet (TerrainTransitions.h). The
// editor knows them by a corner set. Its sample map has a panel per pair,
// where the second terrain meets the first in a few shapes (an island with
// islets touching at a corner, a coast filling a corner with a lake in it),
// every corner pattern of the pair among them; when the terrains have
// blocks and walls, some stand on each panel as in a room: along its back
// edges the first terrain's left walls and the second's right walls, where
// they meet the first's block, and the second's block on an island of its
// own.
class PairScheme final : public TerrainScheme {
 public:
  // Exact below 2^30 terrains and a few tiles each.
  std::uint64_t TileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain) const override;
  std::uint64_t TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain) const override;
  // Pairs hold no paths: a tile per variant alone, no path patterns, and
  // any path tile is the caller's fault (InternalError).
  std::uint64_t TilesBesideTerrains(std::uint64_t paths, std::uint64_t variants) const override;
  std::vector<PathPattern> PathPatterns(int) const override { return {}; }
  int PathOfCell(const PathEdges& edges, int column, int row, int cells) const override;
  // Named FIRST_SECOND_DIGITS after the pair (PatternDigits).
  std::vector<TerrainPattern> Patterns(int terrains) const override;
  // Corners of more than two terrains, or fewer than two cells a side, are
  // the caller's fault: InternalError.
  int TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells) const override;
  std::string_view WangType() const override { return "corner"; }
  // The first pair's tile whose right and bottom corners are the second
  // terrain: a straight boundary through the middle shows both.
  TerrainCorners CornersShowingTheSet() const override { return TerrainCorners{1, 2, 2, 1}; }
  // One panel per pair, in the pairs' order: of 8 x 8 cells, or 4 x 4
  // compact.
  std::size_t PanelCount(int terrains) const override;
  int PanelSide(int terrains, int paths, bool compact) const override;
  TerrainPanel Panel(int terrains, int paths, std::size_t index, bool compact) const override;
};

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
TerrainCorners CornersOfPattern(int pattern, const TerrainPair& pair);

// The pattern's four digits in the bits' order: "0111".
std::string PatternDigits(int pattern);

}  // namespace tessaro
