#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PairScheme.h"
#include "TerrainScheme.h"

namespace tessaro {

// The set of terrains that paints a whole landscape: every corner pattern
// of its k terrains, k^4 tiles, so that the editor's terrain brush finds a
// tile wherever any of them meet. First each terrain's pure floor, then
// every pair's 14 mixed patterns as PairScheme orders and draws them, then
// the 36 patterns of each three terrains and the 24 of each four
// (TerrainCombinations), drawn by the heaviest corner terrain
// (TerrainOfCellAmongSeveral), whose cells along an edge are the pairs'
// own. The editor knows them by a corner set. After them come the
// terrains' variants, then every pattern of the paths on the four edges
// (PathShapes.h), which the editor knows by an edge set. Its sample map is
// one landscape where every terrain lies and meets every other, the paths
// crossing it on a layer above (LandscapePainting).
class LandscapeScheme final : public TerrainScheme {
 public:
  // Exact below 2^15 terrains and a few tiles each.
  std::uint64_t TileCount(std::uint64_t terrains, std::uint64_t tilesPerTerrain) const override;
  std::uint64_t TerrainsThatFit(std::uint64_t capacity, std::uint64_t tilesPerTerrain) const override;
  // (paths + 1)^4 - 1 path tiles (EveryPathPattern) and a tile per variant.
  std::uint64_t TilesBesideTerrains(std::uint64_t paths, std::uint64_t variants) const override;
  std::vector<PathPattern> PathPatterns(int paths) const override;
  int PathOfCell(const PathEdges& edges, int column, int row, int cells) const override;
  // The pairs' named as PairScheme names them; the others
  // FIRST_SECOND_THIRD[_FOURTH]_DIGITS, each digit a corner's place among
  // the terrains named (top-left, top-right, bottom-right, bottom-left):
  // "grass_sand_water_0012".
  std::vector<TerrainPattern> Patterns(int terrains) const override;
  // Corners of no terrain, or fewer than two cells a side, are the caller's
  // fault: InternalError.
  int TerrainOfCell(const TerrainCorners& corners, int column, int row, int cells) const override;
  std::string_view WangType() const override { return "corner"; }
  TerrainCorners CornersShowingTheSet() const override { return pairs_.CornersShowingTheSet(); }
  // One landscape, as large as its terrains need.
  std::size_t PanelCount(int terrains) const override;
  int PanelSide(int terrains, int paths, bool compact) const override;
  TerrainPanel Panel(int terrains, int paths, std::size_t index, bool compact) const override;

 private:
  PairScheme pairs_;
};

// Every choice of `size` terrains of `count` numbered from 1, each in
// increasing order, the choices in the set's order: (1,2,3), (1,2,4), ...
std::vector<std::vector<int>> TerrainCombinations(int count, int size);

}  // namespace tessaro
