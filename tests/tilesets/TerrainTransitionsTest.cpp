#include "TerrainTransitions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "Canvas.h"
#include "FloorProjection.h"
#include "InternalError.h"

namespace tessaro {
namespace {

// Sizes in cells a side: the smallest square (4), odd counts whose edges
// have a middle cell, and the largest square (1024).
constexpr int kCellCounts[] = {2, 3, 5, 8, 16, 33, 512};

std::vector<int> Row(const TerrainCorners& corners, int row, int cells) {
  std::vector<int> terrains;
  for (int column = 0; column < cells; ++column) terrains.push_back(TerrainOfCell(corners, column, row, cells));
  return terrains;
}

std::vector<int> Column(const TerrainCorners& corners, int column, int cells) {
  std::vector<int> terrains;
  for (int row = 0; row < cells; ++row) terrains.push_back(TerrainOfCell(corners, column, row, cells));
  return terrains;
}

// Two terrains numbered out of order, so that a rule that confuses a pair's
// first terrain with the lower number shows.
const TerrainPair kPairs[] = {{1, 2}, {3, 7}};

TEST(TerrainTransitions, VertexCellsTakeTheirVertexTerrain) {
  for (const int cells : kCellCounts)
    for (const TerrainPair& pair : kPairs)
      for (int pattern = 0; pattern < 16; ++pattern) {
        SCOPED_TRACE(::testing::Message() << cells << " cells, pattern " << PatternDigits(pattern));
        const TerrainCorners corners = CornersOfPattern(pattern, pair);
        const int last = cells - 1;
        EXPECT_EQ(TerrainOfCell(corners, 0, 0, cells), corners.topLeft);
        EXPECT_EQ(TerrainOfCell(corners, last, 0, cells), corners.topRight);
        EXPECT_EQ(TerrainOfCell(corners, last, last, cells), corners.bottomRight);
        EXPECT_EQ(TerrainOfCell(corners, 0, last, cells), corners.bottomLeft);
      }
}

// The seam rule: along an edge the cells depend on that edge's two ends
// alone, the same on a tile's opposite edges, so that a neighbour's edge
// continues this one's boundary.
TEST(TerrainTransitions, EdgeCellsDependOnTheEdgesEndsAlone) {
  for (const int cells : kCellCounts)
    for (const TerrainPair& pair : kPairs) {
      SCOPED_TRACE(cells);
      // Along the map's x axis (rows) and its y axis (columns), by the ends.
      std::map<std::pair<int, int>, std::vector<int>> alongX, alongY;
      for (int pattern = 0; pattern < 16; ++pattern) {
        const TerrainCorners c = CornersOfPattern(pattern, pair);
        const std::pair<std::pair<int, int>, std::vector<int>> rows[] = {
            {{c.topLeft, c.topRight}, Row(c, 0, cells)}, {{c.bottomLeft, c.bottomRight}, Row(c, cells - 1, cells)}};
        for (const auto& [ends, terrains] : rows) {
          const auto [known, added] = alongX.emplace(ends, terrains);
          EXPECT_EQ(known->second, terrains) << "pattern " << PatternDigits(pattern);
        }
        const std::pair<std::pair<int, int>, std::vector<int>> columns[] = {
            {{c.topLeft, c.bottomLeft}, Column(c, 0, cells)},
            {{c.topRight, c.bottomRight}, Column(c, cells - 1, cells)}};
        for (const auto& [ends, terrains] : columns) {
          const auto [known, added] = alongY.emplace(ends, terrains);
          EXPECT_EQ(known->second, terrains) << "pattern " << PatternDigits(pattern);
        }
      }
      EXPECT_EQ(alongX.size(), 4u);
      EXPECT_EQ(alongY.size(), 4u);
    }
}

// An edge's boundary crosses it at its middle; a middle cell goes to the
// lower-numbered terrain, whichever end holds it.
TEST(TerrainTransitions, AnEdgeSplitsAtItsMiddleAndATieGoesToTheLowerTerrain) {
  EXPECT_EQ(Row(TerrainCorners{3, 7, 7, 3}, 0, 5), (std::vector<int>{3, 3, 3, 7, 7}));
  EXPECT_EQ(Row(TerrainCorners{7, 3, 3, 7}, 0, 5), (std::vector<int>{7, 7, 3, 3, 3}));
  EXPECT_EQ(Row(TerrainCorners{7, 3, 3, 7}, 0, 4), (std::vector<int>{7, 7, 3, 3}));
  EXPECT_EQ(Column(TerrainCorners{2, 2, 5, 5}, 0, 3), (std::vector<int>{2, 2, 5}));
}

// Boundaries are bent, yet every cell of a terrain joins one of that
// terrain's vertices through cells of its own: no stray specks.
TEST(TerrainTransitions, EveryCellJoinsAVertexOfItsTerrain) {
  for (const int cells : {3, 8, 16, 33, 64})
    for (int pattern = 1; pattern < 15; ++pattern) {
      SCOPED_TRACE(::testing::Message() << cells << " cells, pattern " << PatternDigits(pattern));
      const TerrainCorners corners = CornersOfPattern(pattern, TerrainPair{1, 2});
      const auto at = [&](int column, int row) { return TerrainOfCell(corners, column, row, cells); };
      std::set<std::pair<int, int>> reached;
      std::vector<std::pair<int, int>> frontier;
      for (const auto& vertex : {std::pair{0, 0}, {cells - 1, 0}, {cells - 1, cells - 1}, {0, cells - 1}})
        if (reached.insert(vertex).second) frontier.push_back(vertex);
      while (!frontier.empty()) {
        const auto [column, row] = frontier.back();
        frontier.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const std::pair next{column + dx, row + dy};
          if (next.first < 0 || next.second < 0 || next.first >= cells || next.second >= cells) continue;
          if (at(next.first, next.second) == at(column, row) && reached.insert(next).second) frontier.push_back(next);
        }
      }
      EXPECT_EQ(reached.size(), static_cast<std::size_t>(cells * cells));
    }
}

// Not a straight cut: the half-and-half and the diagonal patterns bend
// their boundaries somewhere inside.
TEST(TerrainTransitions, BoundariesAreNotStraightCuts) {
  const int cells = 16;
  for (const int pattern : {0b0011, 0b0110, 0b0101, 0b1010}) {
    SCOPED_TRACE(PatternDigits(pattern));
    const TerrainCorners corners = CornersOfPattern(pattern, TerrainPair{1, 2});
    std::set<std::vector<int>> rows, columns;
    for (int i = 0; i < cells; ++i) {
      rows.insert(Row(corners, i, cells));
      columns.insert(Column(corners, i, cells));
    }
    // A straight cut along an axis repeats one row (or column) over half
    // the tile; a quartered square repeats two.
    EXPECT_GT(std::min(rows.size(), columns.size()), 2u);
  }
}

TEST(TerrainTransitions, MoreThanTwoTerrainsOrTooFewCellsAreTheCallersFault) {
  EXPECT_THROW(TerrainOfCell(TerrainCorners{1, 2, 3, 1}, 0, 0, 4), InternalError);
  EXPECT_THROW(TerrainOfCell(TerrainCorners{1, 2, 2, 1}, 0, 0, 1), InternalError);
}

TEST(TerrainTransitions, PatternsAndTheirNames) {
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

TEST(TerrainTransitions, TileCountsAndHowManyTerrainsFit) {
  struct Case {
    std::uint64_t terrains, tiles;
  };
  for (const Case c : {Case{2, 16}, Case{3, 45}, Case{4, 88}, Case{66, 30096}}) {
    SCOPED_TRACE(c.terrains);
    EXPECT_EQ(TerrainTileCount(c.terrains), c.tiles);
    EXPECT_EQ(TerrainsThatFit(c.tiles), c.terrains);
    EXPECT_EQ(TerrainsThatFit(c.tiles - 1), c.terrains - 1);
  }
  EXPECT_EQ(TerrainsThatFit(0), 0u);
  EXPECT_EQ(TerrainsThatFit(1), 1u);
  // With --blocks each terrain brings its block and two walls as well.
  EXPECT_EQ(TerrainTileCount(3, 4), 54u);
  EXPECT_EQ(TerrainsThatFit(54, 4), 3u);
  EXPECT_EQ(TerrainsThatFit(53, 4), 2u);
  EXPECT_EQ(TerrainsThatFit(3, 4), 0u);
  // At size 32 the atlas holds 30784 tiles; the largest capacities count
  // without overflowing.
  EXPECT_EQ(TerrainsThatFit(30784), 66u);
  const std::uint64_t most = TerrainsThatFit(~std::uint64_t{0});
  EXPECT_LE(TerrainTileCount(most), std::uint64_t{1} << 60);
  EXPECT_GT(TerrainTileCount(most + 1), std::uint64_t{1} << 60);
}

// Floors in a colour each on a ground of their own, laid at the bottom of
// tiles as tall as the square or twice that: each cell of a transition is
// its terrain's colour (the cells cover the diamond), and everything else
// the ground.
TEST(TerrainTransitions, DrawnCellByCellFromTheCornersFloors) {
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
      const TBitmap tile = DrawTransition(corners, pictures, side);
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
          const TColor expected = colours[TerrainOfCell(corners, column, row, side / 2) - 1];
          for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x) ASSERT_EQ(tile.Pixel(x, y + extraHeight), expected);
        }
    }
  }
}

}  // namespace
}  // namespace tessaro
