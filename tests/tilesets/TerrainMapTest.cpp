#include "TerrainMap.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "InternalError.h"
#include "TerrainTransitions.h"

namespace tessaro {
namespace {

using Key = std::tuple<int, int, int, int>;

Key KeyOf(const TerrainCorners& c) { return {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}; }

// Every tile of `terrains` terrains, each a plain picture, as the terrains'
// tileset orders them.
TileSet AllPatterns(int terrains) {
  std::vector<Tile> tiles;
  std::vector<Terrain> named;
  for (int t = 1; t <= terrains; ++t) {
    tiles.push_back(Tile{"t", kLfFloor, "t.png", "", TerrainCorners{t, t, t, t}, TBitmap(6, 4)});
    named.push_back(Terrain{"t" + std::to_string(t), 0, static_cast<std::size_t>(t - 1)});
  }
  for (const TerrainPair& pair : TerrainPairs(terrains))
    for (int pattern = 1; pattern <= kMixedPatterns; ++pattern)
      tiles.push_back(Tile{"t", kLfFloor, "t.png", "", CornersOfPattern(pattern, pair), TBitmap(6, 4)});
  return TileSet(std::move(tiles), 4, 6, 4, std::move(named));
}

TEST(TerrainMap, EachPanelShowsEveryPatternOfItsPair) {
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "larger");
    const TerrainMap map(4, 6, compact);
    std::map<std::pair<int, int>, std::set<Key>> patternsByPair;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x)
        if (const auto corners = map.CornersAt(x, y)) {
          const Key key = KeyOf(*corners);
          const int low = std::min({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
          const int high = std::max({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
          patternsByPair[{low, high}].insert(key);
        }
    // Six pairs, each with its 14 mixed patterns; the pure ones are
    // counted under the pair of one terrain.
    std::size_t mixedPairs = 0;
    for (const auto& [pair, patterns] : patternsByPair)
      if (pair.first != pair.second) {
        ++mixedPairs;
        EXPECT_EQ(patterns.size(), 14u) << pair.first << "," << pair.second;
      }
    EXPECT_EQ(mixedPairs, 6u);
  }
}

// Painted as the brush paints: the cells around a corner agree on it.
TEST(TerrainMap, NeighboursAgreeOnTheCornersTheyShare) {
  for (const bool compact : {false, true}) {
    const TerrainMap map(3, 3, compact);
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        const auto here = map.CornersAt(x, y);
        if (!here) continue;
        if (const auto right = map.CornersAt(x + 1, y)) {
          EXPECT_EQ(here->topRight, right->topLeft) << x << "," << y;
          EXPECT_EQ(here->bottomRight, right->bottomLeft) << x << "," << y;
        }
        if (const auto below = map.CornersAt(x, y + 1)) {
          EXPECT_EQ(here->bottomLeft, below->topLeft) << x << "," << y;
          EXPECT_EQ(here->bottomRight, below->topRight) << x << "," << y;
        }
      }
  }
}

TEST(TerrainMap, ThePreviewStaysWithinItsLimit) {
  struct Case {
    int terrains, side;
    std::size_t pairsShown;
    int width;  // in cells
  };
  const Case cases[] = {
      {2, 32, 1, 8}, {3, 32, 3, 17}, {3, 512, 1, 8}, {2, 514, 1, 4}, {2, 1024, 1, 4}, {66, 32, 196, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.terrains << " terrains, side " << c.side);
    const TerrainMap map = TerrainMap::WithinPreview(c.terrains, c.side, 8192);
    EXPECT_EQ(map.PairsShown(), c.pairsShown);
    EXPECT_EQ(map.PairCount(), static_cast<std::size_t>(c.terrains * (c.terrains - 1) / 2));
    EXPECT_EQ(map.Width(), c.width);
    EXPECT_LE(static_cast<long long>(map.Width() + map.Height()) * c.side, 8192);
  }
}

TEST(TerrainMap, EachCellHoldsTheTileOfItsCorners) {
  const TileSet tiles = AllPatterns(3);
  const TerrainMap map(3, 3, false);
  const TiledMap described = DescribeTerrainMap(map, tiles, "land.tsx");
  ASSERT_EQ(described.layers.size(), 1u);
  const TiledLayer& layer = described.layers.front();
  EXPECT_EQ(described.tileWidth, 8);
  std::set<std::uint32_t> used;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::uint32_t gid = layer.cells[static_cast<std::size_t>(y * map.Width() + x)];
      const auto corners = map.CornersAt(x, y);
      ASSERT_EQ(gid == 0, !corners.has_value()) << x << "," << y;
      if (gid == 0) continue;
      EXPECT_EQ(KeyOf(*tiles.Tiles()[gid - 1].corners), KeyOf(*corners));
      used.insert(gid);
    }
  EXPECT_EQ(used.size(), tiles.TileCount());
}

TEST(TerrainMap, APatternTheTilesLackIsTheProgramsFault) {
  const TileSet pureOnly({Tile{"a", kLfFloor, "a.png", "", TerrainCorners{1, 1, 1, 1}, TBitmap(6, 4)},
                          Tile{"b", kLfFloor, "b.png", "", TerrainCorners{2, 2, 2, 2}, TBitmap(6, 4)}},
                         4, 6, 4, {Terrain{"a", 0, 0}, Terrain{"b", 0, 1}});
  EXPECT_THROW(DescribeTerrainMap(TerrainMap(2, 1, true), pureOnly, "x.tsx"), InternalError);
}

}  // namespace
}  // namespace tessaro
