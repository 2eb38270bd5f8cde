#include "TerrainTransitions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "InternalError.h"
#include "PairScheme.h"

namespace tessaro {
namespace {

// Sizes in cells a side: the smallest square (4), odd counts whose edges
// have a middle cell, and the largest square (1024).
constexpr int kCellCounts[] = {2, 3, 5, 8, 16, 33, 512};

std::vector<int> Row(const TerrainCorners& corners, int row, int cells) {
  std::vector<int> terrains;
  for (int column = 0; column < cells; ++column)
    terrains.push_back(TerrainOfCellBetweenTwo(corners, column, row, cells));
  return terrains;
}

std::vector<int> Column(const TerrainCorners& corners, int column, int cells) {
  std::vector<int> terrains;
  for (int row = 0; row < cells; ++row) terrains.push_back(TerrainOfCellBetweenTwo(corners, column, row, cells));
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
        EXPECT_EQ(TerrainOfCellBetweenTwo(corners, 0, 0, cells), corners.topLeft);
        EXPECT_EQ(TerrainOfCellBetweenTwo(corners, last, 0, cells), corners.topRight);
        EXPECT_EQ(TerrainOfCellBetweenTwo(corners, last, last, cells), corners.bottomRight);
        EXPECT_EQ(TerrainOfCellBetweenTwo(corners, 0, last, cells), corners.bottomLeft);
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
      const auto at = [&](int column, int row) { return TerrainOfCellBetweenTwo(corners, column, row, cells); };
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
  EXPECT_THROW(TerrainOfCellBetweenTwo(TerrainCorners{1, 2, 3, 1}, 0, 0, 4), InternalError);
  EXPECT_THROW(TerrainOfCellBetweenTwo(TerrainCorners{1, 2, 2, 1}, 0, 0, 1), InternalError);
}

}  // namespace
}  // namespace tessaro
