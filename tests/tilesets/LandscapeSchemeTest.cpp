#include "LandscapeScheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "FloorPipeline.h"
#include "InternalError.h"
#include "LandscapePainting.h"
#include "TerrainMap.h"
#include "TerrainTransitions.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"
#include "TilesetFiles.h"

namespace tessaro {
namespace {

using Corners = std::array<int, 4>;

Corners InOrder(const TerrainCorners& c) { return {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}; }

// k terrains of `perTerrain` tiles each make every corner pattern: k^4,
// the k pure floors among them.
std::uint64_t TilesOf(std::uint64_t terrains, std::uint64_t perTerrain) {
  return terrains * terrains * terrains * terrains - terrains + terrains * perTerrain;
}

TEST(LandscapeScheme, EveryCornerPatternIsATile) {
  const LandscapeScheme scheme;
  for (const std::uint64_t terrains : {2u, 3u, 4u, 5u, 13u, 32768u})
    for (const std::uint64_t perTerrain : {1u, 4u})
      EXPECT_EQ(scheme.TileCount(terrains, perTerrain), TilesOf(terrains, perTerrain)) << terrains;
}

// Counted afresh: the most terrains is the last count whose tiles fit; the
// largest capacities count without overflowing.
TEST(LandscapeScheme, TheTerrainsThatFitAreTheMostWhoseTilesFit) {
  const LandscapeScheme scheme;
  for (const std::uint64_t perTerrain : {1u, 4u}) {
    for (std::uint64_t capacity = 0; capacity <= 5000; ++capacity) {
      std::uint64_t most = 0;
      while (TilesOf(most + 1, perTerrain) <= capacity) ++most;
      ASSERT_EQ(scheme.TerrainsThatFit(capacity, perTerrain), most) << capacity << " tiles, " << perTerrain << " each";
    }
    for (const std::uint64_t capacity : {std::uint64_t{30784}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
      const std::uint64_t most = scheme.TerrainsThatFit(capacity, perTerrain);
      EXPECT_LE(TilesOf(most, perTerrain), capacity);
      EXPECT_GT(TilesOf(most + 1, perTerrain), std::min(capacity, std::uint64_t{1} << 56));
    }
  }
  // At size 32 the atlas holds 30784 tiles: 13 terrains make 28561.
  EXPECT_EQ(scheme.TerrainsThatFit(30784, 1), 13u);
}

// Every pattern but the pure floors once; first each pair's as the pairs
// alone order them, so that their tiles keep their ids; each named after
// the terrains it holds, in order, and the corners' places among them.
TEST(LandscapeScheme, ThePatternsAreEveryMixedPatternOnceThePairsFirst) {
  const LandscapeScheme scheme;
  const PairScheme pairs;
  for (int terrains = 2; terrains <= 5; ++terrains) {
    SCOPED_TRACE(::testing::Message() << terrains << " terrains");
    const std::vector<TerrainPattern> patterns = scheme.Patterns(terrains);
    const std::vector<TerrainPattern> pairPatterns = pairs.Patterns(terrains);
    ASSERT_EQ(patterns.size(), TilesOf(static_cast<std::uint64_t>(terrains), 0));
    for (std::size_t index = 0; index < pairPatterns.size(); ++index) {
      EXPECT_EQ(patterns[index].corners, pairPatterns[index].corners) << index;
      EXPECT_EQ(patterns[index].code, pairPatterns[index].code) << index;
    }
    std::set<Corners> seen;
    for (const TerrainPattern& pattern : patterns) {
      const Corners corners = InOrder(pattern.corners);
      EXPECT_TRUE(seen.insert(corners).second) << pattern.code;
      const std::set<int> held(corners.begin(), corners.end());
      EXPECT_GE(held.size(), 2u);
      EXPECT_EQ(pattern.namedAfter, std::vector<int>(held.begin(), held.end()));
      ASSERT_EQ(pattern.code.size(), 4u);
      for (std::size_t corner = 0; corner < 4; ++corner)
        EXPECT_EQ(pattern.namedAfter[static_cast<std::size_t>(pattern.code[corner] - '0')], corners[corner]);
      for (const int terrain : corners) EXPECT_TRUE(terrain >= 1 && terrain <= terrains);
    }
  }
  EXPECT_EQ(TerrainCombinations(5, 3).size(), 10u);
  EXPECT_EQ(TerrainCombinations(4, 4), (std::vector<std::vector<int>>{{1, 2, 3, 4}}));
  EXPECT_TRUE(TerrainCombinations(2, 3).empty());
}

// Sizes in cells a side: the smallest square, odd counts whose edges have a
// middle cell, and a large square.
constexpr int kCellCounts[] = {2, 3, 5, 8, 16, 33, 512};

// What a cell on an edge from terrain `from` (its cell 0) to terrain `to`
// (its cell `last`) takes: the nearer end's, and in the middle the lower
// number's, as between two terrains.
int ExpectedOnEdge(int from, int to, int index, int last) {
  if (2 * index < last) return from;
  if (2 * index > last) return to;
  return std::min(from, to);
}

// Every pattern of four terrains numbered out of order: the vertex cells
// are their vertices', the cells along each edge follow its ends alone as
// a pair's do, and every cell is one of its corners' terrains.
TEST(LandscapeScheme, CellsOnAnEdgeFollowItsEndsAloneWhateverTheOtherCorners) {
  const LandscapeScheme scheme;
  constexpr std::array<int, 4> kTerrains{2, 5, 7, 9};
  for (const int cells : kCellCounts)
    for (int number = 0; number < 256; ++number) {
      Corners c{};
      for (int corner = 0, rest = number; corner < 4; ++corner, rest /= 4)
        c[static_cast<std::size_t>(corner)] = kTerrains[static_cast<std::size_t>(rest % 4)];
      const TerrainCorners corners{c[0], c[1], c[2], c[3]};
      SCOPED_TRACE(::testing::Message() << cells << " cells, corners " << c[0] << c[1] << c[2] << c[3]);
      const int last = cells - 1;
      for (int i = 0; i < cells; ++i) {
        ASSERT_EQ(scheme.TerrainOfCell(corners, i, 0, cells), ExpectedOnEdge(c[0], c[1], i, last));
        ASSERT_EQ(scheme.TerrainOfCell(corners, i, last, cells), ExpectedOnEdge(c[3], c[2], i, last));
        ASSERT_EQ(scheme.TerrainOfCell(corners, 0, i, cells), ExpectedOnEdge(c[0], c[3], i, last));
        ASSERT_EQ(scheme.TerrainOfCell(corners, last, i, cells), ExpectedOnEdge(c[1], c[2], i, last));
      }
      if (cells > 64) continue;
      for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
          ASSERT_NE(std::find(c.begin(), c.end(), scheme.TerrainOfCell(corners, column, row, cells)), c.end());
    }
}

// The tiles of two terrains are drawn as the pairs alone draw them, so that
// they keep their pixels; those of more mix every terrain they hold.
TEST(LandscapeScheme, PairsAreDrawnAsBeforeAndEveryCornerTerrainShows) {
  const LandscapeScheme scheme;
  for (const int cells : {5, 16}) {
    for (const TerrainPattern& pattern : scheme.Patterns(4)) {
      const Corners c = InOrder(pattern.corners);
      const std::set<int> held(c.begin(), c.end());
      std::set<int> shown;
      for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
          const int terrain = scheme.TerrainOfCell(pattern.corners, column, row, cells);
          shown.insert(terrain);
          if (held.size() == 2) {
            ASSERT_EQ(terrain, TerrainOfCellBetweenTwo(pattern.corners, column, row, cells)) << pattern.code;
          }
        }
      EXPECT_EQ(shown, held) << pattern.code;
    }
  }
}

TEST(LandscapeScheme, CornersOfNoTerrainOrTooFewCellsAreTheCallersFault) {
  const LandscapeScheme scheme;
  EXPECT_THROW(scheme.TerrainOfCell(TerrainCorners{1, 2, 3, 0}, 0, 0, 4), InternalError);
  EXPECT_THROW(scheme.TerrainOfCell(TerrainCorners{1, 2, 3, 4}, 0, 0, 1), InternalError);
  EXPECT_THROW(scheme.Panel(3, 0, 1, false), InternalError);
}

// The cells of the landscape, each a set of the terrains at its corners.
std::vector<std::set<int>> CellsOf(const TerrainPanel& panel) {
  std::vector<std::set<int>> cells;
  for (int y = 0; y < panel.side; ++y)
    for (int x = 0; x < panel.side; ++x)
      cells.push_back({panel.VertexAt(x, y), panel.VertexAt(x + 1, y), panel.VertexAt(x + 1, y + 1),
                       panel.VertexAt(x, y + 1)});
  return cells;
}

// Every terrain lies on the landscape and meets every other in some cell;
// three meet in a cell at two places or more.
TEST(LandscapePainting, EveryTerrainMeetsEveryOtherAndThreeMeetAtCorners) {
  for (const bool compact : {false, true})
    for (int terrains = 2; terrains <= 13; ++terrains) {
      SCOPED_TRACE(::testing::Message() << terrains << " terrains" << (compact ? ", compact" : ""));
      const TerrainPanel panel = PaintLandscape(terrains, 0, compact);
      ASSERT_EQ(panel.side, LandscapeSide(terrains, 0, compact));
      EXPECT_TRUE(panel.paths.empty());
      ASSERT_EQ(panel.vertices.size(), static_cast<std::size_t>((panel.side + 1) * (panel.side + 1)));
      ASSERT_EQ(panel.standing.size(), static_cast<std::size_t>(panel.side * panel.side));
      const std::vector<std::set<int>> cells = CellsOf(panel);
      for (int first = 1; first <= terrains; ++first)
        for (int second = first + 1; second <= terrains; ++second)
          EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const std::set<int>& held) {
            return held.contains(first) && held.contains(second);
          })) << first << " and " << second << " never meet";
      std::set<int> present(panel.vertices.begin(), panel.vertices.end());
      EXPECT_EQ(present.size(), static_cast<std::size_t>(terrains));
      EXPECT_EQ(*present.begin(), 1);
      EXPECT_EQ(*present.rbegin(), terrains);
      const auto triples = std::count_if(cells.begin(), cells.end(), [](const std::set<int>& held) { return held.size() >= 3; });
      if (terrains >= 3) {
        EXPECT_GE(triples, 2);
      }
      for (int y = 0; y < panel.side; ++y)
        for (int x = 0; x < panel.side; ++x)
          if (const auto& piece = panel.StandingAt(x, y)) {
            EXPECT_EQ(piece->terrain, panel.VertexAt(x, y));
          }
    }
}

// What a cell's paths make of it, by how many edges have one: an end, a
// straight or a bend, a T, a crossing.
enum class PathShape { None, End, Straight, Bend, T, Crossing };

PathShape ShapeOf(const PathEdges& edges) {
  const int count = (edges.top != 0) + (edges.right != 0) + (edges.bottom != 0) + (edges.left != 0);
  if (count == 2) return (edges.top != 0) == (edges.bottom != 0) ? PathShape::Straight : PathShape::Bend;
  constexpr PathShape kByCount[] = {PathShape::None, PathShape::End, PathShape::Straight, PathShape::T,
                                    PathShape::Crossing};
  return kByCount[count];
}

// Neighbouring cells agree on the path of the edge they share, so the
// paths never break; each path lies on the map, and together they show an
// end, a bend, a T and a crossing; off the map's border cells, since an
// edge there leads nowhere.
TEST(LandscapePainting, PathsAgreeAcrossEveryEdgeAndShowEveryShape) {
  for (const bool compact : {false, true})
    for (int terrains = 2; terrains <= 5; ++terrains)
      for (int paths = 1; paths <= 4; ++paths) {
        SCOPED_TRACE(::testing::Message() << terrains << " terrains, " << paths << " paths" << (compact ? ", compact" : ""));
        const TerrainPanel panel = PaintLandscape(terrains, paths, compact);
        ASSERT_EQ(panel.side, LandscapeSide(terrains, paths, compact));
        ASSERT_EQ(panel.paths.size(), static_cast<std::size_t>(panel.side * panel.side));
        const int last = panel.side - 1;
        std::set<int> seen;
        std::set<PathShape> shapes;
        for (int y = 0; y <= last; ++y)
          for (int x = 0; x <= last; ++x) {
            const PathEdges here = panel.PathsAt(x, y);
            const PathEdges right = x < last ? panel.PathsAt(x + 1, y) : PathEdges{};
            const PathEdges below = y < last ? panel.PathsAt(x, y + 1) : PathEdges{};
            ASSERT_EQ(here.right, right.left) << x << "," << y;
            ASSERT_EQ(here.bottom, below.top) << x << "," << y;
            if (x == 0) {
              ASSERT_EQ(here.left, 0);
            }
            if (y == 0) {
              ASSERT_EQ(here.top, 0);
            }
            for (const int path : {here.top, here.right, here.bottom, here.left})
              if (path != 0) {
                ASSERT_LE(path, paths);
                seen.insert(path);
              }
            shapes.insert(ShapeOf(here));
          }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(paths));
        for (const PathShape shape : {PathShape::End, PathShape::Bend, PathShape::T, PathShape::Crossing})
          EXPECT_TRUE(shapes.contains(shape)) << static_cast<int>(shape);
      }
}

// At every offered side, as many terrains as the atlas holds make a
// landscape whose preview stays within its limit.
TEST(LandscapePainting, TheLandscapeOfAllTheTerrainsThatFitStaysWithinThePreview) {
  const LandscapeScheme scheme;
  for (int side = kMinSide; side <= kMaxSide; side += 2)
    for (const bool blocks : {false, true})
      for (const int paths : {0, 1, 2, 3}) {
      ConversionSettings settings;
      settings.side = side;
      settings.terrains = true;
      settings.blocks = blocks;
      const std::uint64_t capacity = TilesetCapacity(settings);
      const std::uint64_t pathTiles = scheme.TilesBesideTerrains(static_cast<std::uint64_t>(paths), 0);
      if ((paths > 0 && side < 8) || pathTiles >= capacity) continue;
      const auto most = static_cast<int>(scheme.TerrainsThatFit(capacity - pathTiles, VariantsFor(settings).size()));
      if (most < 2) continue;
      SCOPED_TRACE(::testing::Message() << "side " << side << ", " << most << " terrains, " << paths << " paths");
      const TerrainMap map = TerrainMap::WithinPreview(scheme, most, side, kMaxPreviewSide, paths);
      EXPECT_EQ(map.PanelsShown(), 1u);
      EXPECT_LE(static_cast<long long>(map.Width() + map.Height()) * side, kMaxPreviewSide);
    }
}

}  // namespace
}  // namespace tessaro
