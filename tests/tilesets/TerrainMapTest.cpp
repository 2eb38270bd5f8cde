#include "TerrainMap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "InternalError.h"
#include "PairScheme.h"

namespace tessaro {
namespace {

using Key = std::tuple<int, int, int, int>;

Key KeyOf(const TerrainCorners& c) { return {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}; }

const PairScheme kPairs;

// Every tile of `terrains` terrains, each a plain picture, as the terrains'
// tileset orders them.
TileSet AllPatterns(int terrains) {
  std::vector<Tile> tiles;
  std::vector<Terrain> named;
  for (int t = 1; t <= terrains; ++t) {
    tiles.push_back(Tile{"t", kLfFloor, "t.png", "", TerrainCorners{t, t, t, t}, TBitmap(6, 4)});
    named.push_back(Terrain{"t" + std::to_string(t), 0, static_cast<std::size_t>(t - 1)});
  }
  for (const TerrainPattern& pattern : kPairs.Patterns(terrains))
    tiles.push_back(Tile{"t", kLfFloor, "t.png", "", pattern.corners, TBitmap(6, 4)});
  return TileSet(std::move(tiles), 4, 6, 4, std::move(named), kPairs);
}

TEST(TerrainMap, EachPanelShowsEveryPatternOfItsPair) {
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "larger");
    const TerrainMap map(kPairs, 4, 6, compact);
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
    const TerrainMap map(kPairs, 3, 3, compact);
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
    const TerrainMap map = TerrainMap::WithinPreview(kPairs, c.terrains, c.side, 8192);
    EXPECT_EQ(map.PanelsShown(), c.pairsShown);
    EXPECT_EQ(map.PanelCount(), static_cast<std::size_t>(c.terrains * (c.terrains - 1) / 2));
    EXPECT_EQ(map.Width(), c.width);
    EXPECT_LE(static_cast<long long>(map.Width() + map.Height()) * c.side, 8192);
  }
}

TEST(TerrainMap, EachCellHoldsTheTileOfItsCorners) {
  const TileSet tiles = AllPatterns(3);
  const TerrainMap map(kPairs, 3, 3, false);
  const tiled::Map described = DescribeTerrainMap(map, tiles, "land.tsx");
  ASSERT_EQ(described.layers.size(), 1u);
  const tiled::Layer& layer = described.layers.front();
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

// The terrains' tiles with --blocks: after the floors and transitions, each
// terrain's block and walls, known by their terrain's file.
TileSet AllPatternsWithBlocks(int terrains) {
  const TileSet floors = AllPatterns(terrains);
  std::vector<Tile> tiles = floors.Tiles();
  std::vector<Terrain> named = floors.Terrains();
  for (int t = 1; t <= terrains; ++t) {
    tiles[static_cast<std::size_t>(t - 1)].source = "t" + std::to_string(t) + ".png";
    for (const TileVariant& sort : {kLfBlock, kLeftWall, kRightWall})
      tiles.push_back(Tile{"s", sort, "t" + std::to_string(t) + ".png", "", std::nullopt, TBitmap(6, 4)});
  }
  return TileSet(std::move(tiles), 4, 6, 4, std::move(named), kPairs);
}

// Blocks and walls stand on the panels as in a room: walls on the back
// edges, the first terrain's on the left and the second's on the right, the
// first's block where they meet and the second's on a cell all its own;
// none where the renderer cuts off what rises above the map. The compact
// panel shows each pattern once and hides none under a block.
TEST(TerrainMap, BlocksAndWallsStandOnEachPanelsBackEdgesAndIsland) {
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "larger");
    const TerrainMap map(kPairs, 3, 3, compact);
    std::map<std::string, int> counts;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        const auto piece = map.StandingAt(x, y);
        if (!piece) continue;
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        EXPECT_GE(x + y, 2);
        const auto corners = map.CornersAt(x, y);
        ASSERT_TRUE(corners.has_value()) << "nothing stands off the panels";
        const int first = std::min({corners->topLeft, corners->topRight, corners->bottomRight, corners->bottomLeft});
        const int second = std::max({corners->topLeft, corners->topRight, corners->bottomRight, corners->bottomLeft});
        const bool backLeft = !map.CornersAt(x - 1, y), backRight = !map.CornersAt(x, y - 1);
        if (piece->sort == kLeftWall.suffix) {
          EXPECT_TRUE(backLeft && !backRight);
          EXPECT_EQ(piece->terrain, first);
        } else if (piece->sort == kRightWall.suffix) {
          EXPECT_TRUE(backRight && !backLeft);
          EXPECT_NE(piece->terrain, first);
        } else {
          ASSERT_EQ(piece->sort, kLfBlock.suffix);
          if (backLeft && backRight) {
            EXPECT_NE(piece->terrain, second);  // the corner of the first terrain's walls
          } else {
            EXPECT_EQ(corners->topLeft, piece->terrain);  // on a cell all its own
            EXPECT_EQ(first, second);
          }
        }
        ++counts[std::string(piece->sort)];
      }
    // Three panels; the first loses its corner and the wall beside it on
    // each edge to the top of the map. Each larger panel has an island.
    const int edge = compact ? 3 : 7;
    EXPECT_EQ(counts[std::string(kLeftWall.suffix)], 3 * edge - 1);
    EXPECT_EQ(counts[std::string(kRightWall.suffix)], 3 * edge - 1);
    EXPECT_EQ(counts[std::string(kLfBlock.suffix)], compact ? 0 : 2 + 3);
  }
}

// The map of a set with blocks has them on a layer of their own above the
// painted one, each its terrain's tile of that sort; without them, one layer.
TEST(TerrainMap, ASetWithBlocksHasALayerOfThem) {
  const TileSet tiles = AllPatternsWithBlocks(3);
  const TerrainMap map(kPairs, 3, 3, false);
  const tiled::Map described = DescribeTerrainMap(map, tiles, "land.tsx");
  ASSERT_EQ(described.layers.size(), 2u);
  EXPECT_EQ(described.layers[0].cells, DescribeTerrainMap(map, AllPatterns(3), "land.tsx").layers[0].cells);
  const tiled::Layer& standing = described.layers[1];
  EXPECT_EQ(standing.name, "blocks");
  std::size_t pieces = 0;
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::uint32_t gid = standing.cells[static_cast<std::size_t>(y * map.Width() + x)];
      const auto piece = map.StandingAt(x, y);
      ASSERT_EQ(gid == 0, !piece.has_value()) << x << "," << y;
      if (gid == 0) continue;
      ++pieces;
      const Tile& tile = tiles.Tiles()[gid - 1];
      EXPECT_EQ(tile.variant.suffix, piece->sort);
      EXPECT_EQ(tile.source, "t" + std::to_string(piece->terrain) + ".png");
    }
  EXPECT_GT(pieces, 0u);
}

TEST(TerrainMap, APatternTheTilesLackIsTheProgramsFault) {
  const TileSet pureOnly({Tile{"a", kLfFloor, "a.png", "", TerrainCorners{1, 1, 1, 1}, TBitmap(6, 4)},
                          Tile{"b", kLfFloor, "b.png", "", TerrainCorners{2, 2, 2, 2}, TBitmap(6, 4)}},
                         4, 6, 4, {Terrain{"a", 0, 0}, Terrain{"b", 0, 1}}, kPairs);
  EXPECT_THROW(DescribeTerrainMap(TerrainMap(kPairs, 2, 1, true), pureOnly, "x.tsx"), InternalError);
}

}  // namespace
}  // namespace tessaro
