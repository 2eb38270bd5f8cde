#include "PairScheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FloorProjection.h"
#include "TerrainMap.h"
#include "TileMaking.h"
#include "TilesetAssembly.h"

namespace tessaro {
namespace {

using Corners = std::array<int, 4>;

Corners InOrder(const TerrainCorners& c) { return {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}; }

ConversionSettings TerrainSettings(int side, bool blocks) {
  ConversionSettings settings;
  settings.side = side;
  settings.terrains = true;
  settings.blocks = blocks;
  settings.ground = Ground{true, clWhite};
  return settings;
}

// The tiles of `terrains` plain textures as a run makes them, in order.
std::vector<Tile> TerrainInputs(int terrains, const ConversionSettings& settings) {
  std::vector<Tile> tiles;
  for (int t = 0; t < terrains; ++t) {
    const std::string name = "t" + std::to_string(t);
    const TColor colour = static_cast<TColor>(0x102030 * (t + 1));
    const Texture texture{name, name + ".png", "", TBitmap(3, 3, colour), std::nullopt};
    for (Tile& tile : MakeTiles(texture, settings)) tiles.push_back(std::move(tile));
  }
  return tiles;
}

// Every corner pattern that mixes exactly two of `terrains` terrains,
// counted out afresh.
std::set<Corners> MixedTwoTerrainPatterns(int terrains) {
  std::set<Corners> all;
  for (int a = 1; a <= terrains; ++a)
    for (int b = 1; b <= terrains; ++b)
      for (int c = 1; c <= terrains; ++c)
        for (int d = 1; d <= terrains; ++d)
          if (std::set<int>{a, b, c, d}.size() == 2) all.insert(Corners{a, b, c, d});
  return all;
}

// What a cell on an edge from terrain `from` (its cell 0) to terrain `to`
// (its cell `last`) takes: the terrain of the nearer end, and in the middle
// the lower-numbered one.
int ExpectedOnEdge(int from, int to, int index, int last) {
  if (2 * index < last) return from;
  if (2 * index > last) return to;
  return std::min(from, to);
}

TEST(PairScheme, PatternsAndTheirNames) {
  const TerrainCorners corners = CornersOfPattern(0b0111, TerrainPair{4, 9});
  EXPECT_EQ(corners.topLeft, 4);
  EXPECT_EQ(corners.topRight, 9);
  EXPECT_EQ(corners.bottomRight, 9);
  EXPECT_EQ(corners.bottomLeft, 9);
  EXPECT_EQ(PatternDigits(0b0111), "0111");
  EXPECT_EQ(PatternDigits(0b1000), "1000");
  const std::vector<TerrainPair> pairs = TerrainPairs(4);
  ASSERT_EQ(pairs.size(), 6u);
  EXPECT_EQ(pairs[2].first, 1);
  EXPECT_EQ(pairs[2].second, 4);
  EXPECT_EQ(pairs[3].first, 2);
  EXPECT_EQ(pairs[3].second, 3);
}

TEST(PairScheme, TileCountsAndHowManyTerrainsFit) {
  const PairScheme scheme;
  struct Case {
    std::uint64_t terrains, tiles;
  };
  for (const Case c : {Case{2, 16}, Case{3, 45}, Case{4, 88}, Case{66, 30096}}) {
    SCOPED_TRACE(c.terrains);
    EXPECT_EQ(scheme.TileCount(c.terrains, 1), c.tiles);
    EXPECT_EQ(scheme.TerrainsThatFit(c.tiles, 1), c.terrains);
    EXPECT_EQ(scheme.TerrainsThatFit(c.tiles - 1, 1), c.terrains - 1);
  }
  EXPECT_EQ(scheme.TerrainsThatFit(0, 1), 0u);
  EXPECT_EQ(scheme.TerrainsThatFit(1, 1), 1u);
  // With --blocks each terrain brings its block and two walls as well.
  EXPECT_EQ(scheme.TileCount(3, 4), 54u);
  EXPECT_EQ(scheme.TerrainsThatFit(54, 4), 3u);
  EXPECT_EQ(scheme.TerrainsThatFit(53, 4), 2u);
  EXPECT_EQ(scheme.TerrainsThatFit(3, 4), 0u);
  // At size 32 the atlas holds 30784 tiles; the largest capacities count
  // without overflowing.
  EXPECT_EQ(scheme.TerrainsThatFit(30784, 1), 66u);
  const std::uint64_t most = scheme.TerrainsThatFit(~std::uint64_t{0}, 1);
  EXPECT_LE(scheme.TileCount(most, 1), std::uint64_t{1} << 60);
  EXPECT_GT(scheme.TileCount(most + 1, 1), std::uint64_t{1} << 60);
}

// The count a refusal quotes is the count a run makes, and the scheme the
// run's tileset follows is the one chosen for its settings.
TEST(PairScheme, TheTileCountIsTheNumberOfTilesARunMakes) {
  for (const bool blocks : {false, true})
    for (int terrains = 2; terrains <= 6; ++terrains) {
      SCOPED_TRACE(::testing::Message() << terrains << " terrains" << (blocks ? " with blocks" : ""));
      const ConversionSettings settings = TerrainSettings(4, blocks);
      const TerrainScheme* scheme = SchemeFor(settings);
      ASSERT_NE(scheme, nullptr);
      const TileSet set = AssembleTileset(TerrainInputs(terrains, settings), settings);
      EXPECT_EQ(set.Scheme(), scheme);
      EXPECT_EQ(set.TileCount(), scheme->TileCount(static_cast<std::uint64_t>(terrains), VariantsFor(settings).size()));
      EXPECT_EQ(set.TileCount() - scheme->Patterns(terrains).size(), VariantsFor(settings).size() * terrains);
    }
}

TEST(PairScheme, ARunWithoutTerrainsHasNoScheme) {
  ConversionSettings settings = TerrainSettings(4, false);
  settings.terrains = false;
  EXPECT_EQ(SchemeFor(settings), nullptr);
  EXPECT_EQ(AssembleTileset(TerrainInputs(2, settings), settings).Scheme(), nullptr);
}

// Counted afresh: the most terrains is the last count whose tiles fit.
TEST(PairScheme, TheTerrainsThatFitAreTheMostWhoseTilesFit) {
  const PairScheme scheme;
  for (const std::uint64_t perTerrain : {1u, 4u})
    for (std::uint64_t capacity = 0; capacity <= 3000; ++capacity) {
      std::uint64_t most = 0;
      while (scheme.TileCount(most + 1, perTerrain) <= capacity) ++most;
      ASSERT_EQ(scheme.TerrainsThatFit(capacity, perTerrain), most) << capacity << " tiles, " << perTerrain << " each";
    }
}

TEST(PairScheme, ThePatternsAreEveryMixedPatternOfTwoTerrainsOnce) {
  const PairScheme scheme;
  for (int terrains = 2; terrains <= 6; ++terrains) {
    SCOPED_TRACE(::testing::Message() << terrains << " terrains");
    const std::vector<TerrainPattern> patterns = scheme.Patterns(terrains);
    std::set<Corners> made;
    std::set<std::string> names;
    std::vector<int> previous;
    for (const TerrainPattern& pattern : patterns) {
      const Corners corners = InOrder(pattern.corners);
      made.insert(corners);
      // Named after its two terrains, lower first, and known by its name.
      const std::set<int> terrainsOf(corners.begin(), corners.end());
      EXPECT_EQ(pattern.namedAfter, std::vector<int>(terrainsOf.begin(), terrainsOf.end()));
      std::string name;
      for (const int t : pattern.namedAfter) name += std::to_string(t) + "_";
      names.insert(name + pattern.code);
      // A pair's patterns lie together, the pairs in their order.
      EXPECT_LE(previous, pattern.namedAfter);
      previous = pattern.namedAfter;
    }
    const std::set<Corners> expected = MixedTwoTerrainPatterns(terrains);
    EXPECT_EQ(patterns.size(), expected.size());
    EXPECT_EQ(made, expected);
    EXPECT_EQ(names.size(), patterns.size());
  }
}

// The seam rule, against a rule of its own: the cells along each edge of
// every tile of the set (pure floors too) follow that edge's two corners
// alone, so a neighbour sharing them continues the boundary.
TEST(PairScheme, CellsOnAnEdgeFollowThatEdgesCornersAlone) {
  const PairScheme scheme;
  const int terrains = 4;
  std::vector<TerrainCorners> tiles;
  for (int t = 1; t <= terrains; ++t) tiles.push_back(TerrainCorners{t, t, t, t});
  for (const TerrainPattern& pattern : scheme.Patterns(terrains)) tiles.push_back(pattern.corners);
  for (const int cells : {2, 3, 5, 8, 16, 33, 512})
    for (const TerrainCorners& c : tiles) {
      SCOPED_TRACE(::testing::Message() << cells << " cells, corners " << c.topLeft << c.topRight << c.bottomRight
                                        << c.bottomLeft);
      const int last = cells - 1;
      for (int i = 0; i < cells; ++i) {
        ASSERT_EQ(scheme.TerrainOfCell(c, i, 0, cells), ExpectedOnEdge(c.topLeft, c.topRight, i, last)) << "top " << i;
        ASSERT_EQ(scheme.TerrainOfCell(c, i, last, cells), ExpectedOnEdge(c.bottomLeft, c.bottomRight, i, last))
            << "bottom " << i;
        ASSERT_EQ(scheme.TerrainOfCell(c, 0, i, cells), ExpectedOnEdge(c.topLeft, c.bottomLeft, i, last))
            << "left " << i;
        ASSERT_EQ(scheme.TerrainOfCell(c, last, i, cells), ExpectedOnEdge(c.topRight, c.bottomRight, i, last))
            << "right " << i;
      }
    }
}

// With every panel shown, the sample map paints every tile of the set and
// none it lacks; each panel is its pair's, in the pairs' order.
TEST(PairScheme, TheSampleMapPaintsEveryTileOfTheSetAndNoOther) {
  const PairScheme scheme;
  for (const bool compact : {false, true})
    for (int terrains = 2; terrains <= 5; ++terrains) {
      SCOPED_TRACE(::testing::Message() << terrains << " terrains" << (compact ? ", compact" : ""));
      std::set<Corners> tiles;
      for (int t = 1; t <= terrains; ++t) tiles.insert(Corners{t, t, t, t});
      for (const TerrainPattern& pattern : scheme.Patterns(terrains)) tiles.insert(InOrder(pattern.corners));

      const std::vector<TerrainPair> pairs = TerrainPairs(terrains);
      ASSERT_EQ(scheme.PanelCount(terrains), pairs.size());
      const int side = scheme.PanelSide(terrains, 0, compact);
      for (std::size_t index = 0; index < pairs.size(); ++index) {
        const TerrainPanel panel = scheme.Panel(terrains, 0, index, compact);
        ASSERT_EQ(panel.side, side);
        ASSERT_EQ(panel.vertices.size(), static_cast<std::size_t>((side + 1) * (side + 1)));
        ASSERT_EQ(panel.standing.size(), static_cast<std::size_t>(side * side));
        EXPECT_EQ(std::set<int>(panel.vertices.begin(), panel.vertices.end()),
                  (std::set<int>{pairs[index].first, pairs[index].second}))
            << "panel " << index;
      }

      const TerrainMap map(scheme, terrains, scheme.PanelCount(terrains), compact);
      std::set<Corners> painted;
      for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x)
          if (const auto corners = map.CornersAt(x, y)) painted.insert(InOrder(*corners));
      EXPECT_EQ(painted, tiles);
    }
}

// Floors in a colour each on a ground of their own, laid at the bottom of
// tiles as tall as the square or twice that: each cell of a transition is
// its terrain's colour (the cells cover the diamond), and everything else
// the ground.
TEST(PairScheme, TilesAreDrawnCellByCellFromTheCornersFloors) {
  const PairScheme scheme;
  constexpr TColor kGround = 0x102030;
  const TColor colours[] = {0xAA0000, 0x00BB00, 0x0000CC};
  for (const int side : {4, 6, 32}) {
    for (const int extraHeight : {0, side}) {
      SCOPED_TRACE(::testing::Message() << "side " << side << ", " << extraHeight << " above");
      std::vector<TBitmap> floors;
      for (const TColor colour : colours) {
        TBitmap rf(TileWidthFor(side), side, kGround), lf(TileWidthFor(side), side, kGround);
        TCanvas rfCanvas(rf), lfCanvas(lf);
        ProjectFloor(TBitmap(side, side, colour), rfCanvas, lfCanvas, kGround);
        TBitmap tall(TileWidthFor(side), side + extraHeight, kGround);
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < lf.Width(); ++x) tall.SetPixel(x, y + extraHeight, lf.Pixel(x, y));
        floors.push_back(tall);
      }
      const TBitmap* pictures[] = {&floors[0], &floors[1], &floors[2]};
      const TerrainCorners corners{3, 1, 1, 3};
      const TBitmap tile = scheme.DrawTile(corners, pictures, side);
      ASSERT_EQ(tile.Width(), TileWidthFor(side));
      ASSERT_EQ(tile.Height(), side + extraHeight);
      for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x) {
          const int row = y - extraHeight;
          if (row < 0 || !InDiamond(x, row, side)) {
            ASSERT_EQ(tile.Pixel(x, y), kGround) << x << "," << y;
          }
        }
      for (int row = 0; row < side / 2; ++row)
        for (int column = 0; column < side / 2; ++column) {
          const TRect cell = LfCellAt(column, row, side);
          const TColor expected = colours[scheme.TerrainOfCell(corners, column, row, side / 2) - 1];
          for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x) ASSERT_EQ(tile.Pixel(x, y + extraHeight), expected);
        }
    }
  }
}

}  // namespace
}  // namespace tessaro
