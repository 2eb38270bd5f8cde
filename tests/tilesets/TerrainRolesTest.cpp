#include "TerrainRoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PathShapes.h"

namespace tessaro {
namespace {

struct Expected {
  TextureRole role;
  std::string name;
  std::size_t of = 0;
};

// What each name is among the others given with it.
TEST(TerrainRoles, EachNameSaysWhatItIsBesideTheOthers) {
  struct Case {
    const char* what;
    std::vector<std::string> stems;
    std::vector<Expected> expected;
  };
  using R = TextureRole;
  const Case cases[] = {
      {"terrains alone", {"grass", "sand"}, {{R::Terrain, "grass"}, {R::Terrain, "sand"}}},
      {"a path needs nothing beside it", {"road_path", "grass"}, {{R::Path, "road"}, {R::Terrain, "grass"}}},
      {"a rim and a variant beside their terrain, given before it",
       {"sand_edge", "grass_2", "grass", "sand", "grass_9"},
       {{R::Rim, "sand_edge", 3}, {R::Variant, "grass_2", 2}, {R::Terrain, "grass"}, {R::Terrain, "sand"},
        {R::Variant, "grass_9", 2}}},
      {"without their terrain they are terrains", {"sand_edge", "grass_2"},
       {{R::Terrain, "sand_edge"}, {R::Terrain, "grass_2"}}},
      {"only 2 to 9 make variants", {"grass", "grass_1", "grass_10", "grass_x"},
       {{R::Terrain, "grass"}, {R::Terrain, "grass_1"}, {R::Terrain, "grass_10"}, {R::Terrain, "grass_x"}}},
      {"a rim of a variant is a terrain: its stem is no terrain", {"grass", "grass_2", "grass_2_edge"},
       {{R::Terrain, "grass"}, {R::Variant, "grass_2", 0}, {R::Terrain, "grass_2_edge"}}},
      {"nor has a path a rim", {"road_path", "road_path_edge", "grass"},
       {{R::Path, "road"}, {R::Terrain, "road_path_edge"}, {R::Terrain, "grass"}}},
      {"a suffix alone names nothing", {"_path", "_edge", "_2"},
       {{R::Terrain, "_path"}, {R::Terrain, "_edge"}, {R::Terrain, "_2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TerrainTexture> found = TerrainTexturesOf(c.stems);
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t index = 0; index < found.size(); ++index) {
      EXPECT_EQ(found[index].role, c.expected[index].role) << index;
      EXPECT_EQ(found[index].name, c.expected[index].name) << index;
      if (found[index].role == R::Rim || found[index].role == R::Variant) {
        EXPECT_EQ(found[index].of, c.expected[index].of);
      }
    }
  }
  const TextureRoleCounts counts = CountRoles(TerrainTexturesOf({"a", "a_edge", "a_2", "a_3", "b", "r_path"}));
  EXPECT_EQ(counts.terrains, 2u);
  EXPECT_EQ(counts.rims, 1u);
  EXPECT_EQ(counts.variants, 2u);
  EXPECT_EQ(counts.paths, 1u);
}

// Worked out afresh: the band is a run in the middle of the edge, as many
// cells either side of it, within a cell or so of a third of it, and never
// on a vertex cell.
TEST(PathShapes, TheBandIsAboutAThirdOfTheEdgeInItsMiddle) {
  for (int cells = 4; cells <= 512; ++cells) {
    const PathBand band = PathBandOf(cells);
    SCOPED_TRACE(cells);
    EXPECT_EQ(band.first, cells - band.first - band.width);
    EXPECT_GE(band.first, 1);
    EXPECT_GE(band.width, 1);
    EXPECT_LE(std::abs(3 * band.width - cells), 6);
  }
}

// Each arm runs from its edge's band to the middle square, and the rest is
// clear: a bend, a crossing of two paths where the lower number takes the
// middle, and an end.
TEST(PathShapes, ArmsRunFromTheirEdgesToTheMiddle) {
  constexpr int kCells = 5;  // the band is cell 2 alone
  struct Case {
    PathEdges edges;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {PathEdges{1, 1, 0, 0}, {"..1..", "..1..", "..111", ".....", "....."}},
      {PathEdges{2, 1, 2, 1}, {"..2..", "..2..", "11111", "..2..", "..2.."}},
      {PathEdges{0, 0, 0, 3}, {".....", ".....", "333..", ".....", "....."}},
  };
  for (const Case& c : cases)
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column) {
        const char drawn = c.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        EXPECT_EQ(PathOfCellOnEdges(c.edges, column, row, kCells), drawn == '.' ? 0 : drawn - '0')
            << column << "," << row;
      }
  EXPECT_EQ(EveryPathPattern(2).size(), 80u);
  EXPECT_EQ(EveryPathPattern(1).front().code, "0001");
  // Digits are places among the paths named: the second path alone is 1.
  EXPECT_EQ(EveryPathPattern(2).back().code, "1111");
  EXPECT_EQ(EveryPathPattern(2).back().namedAfter, std::vector<int>{2});
  const std::vector<PathPattern> two = EveryPathPattern(2);
  const auto crossing = std::find_if(two.begin(), two.end(), [](const PathPattern& p) { return p.edges == PathEdges{2, 1, 2, 1}; });
  ASSERT_NE(crossing, two.end());
  EXPECT_EQ(crossing->code, "2121");
}

}  // namespace
}  // namespace tessaro
