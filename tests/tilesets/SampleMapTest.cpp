#include "SampleMap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>

namespace tessaro {
namespace {

// Every tile appears as one 4x4 floor, in the tileset's order along the
// rows, and no cell next to a floor (sides or corners) belongs to another.
TEST(SampleMap, EachTileIsOneSeparateFloor) {
  for (const std::size_t tiles : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{9}, std::size_t{40}}) {
    SCOPED_TRACE(tiles);
    const SampleMap map(tiles);
    std::map<std::uint32_t, std::pair<int, int>> firstCell;
    std::map<std::uint32_t, int> cellCount;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        const std::uint32_t gid = map.GidAt(x, y);
        if (gid == 0) continue;
        firstCell.emplace(gid, std::make_pair(x, y));
        ++cellCount[gid];
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const std::uint32_t neighbour = map.GidAt(x + dx, y + dy);
            ASSERT_TRUE(neighbour == 0 || neighbour == gid) << x << "," << y;
          }
      }
    ASSERT_EQ(cellCount.size(), tiles);
    for (const auto& [gid, count] : cellCount) {
      ASSERT_EQ(count, SampleMap::kFloorSide * SampleMap::kFloorSide) << gid;
      const auto [left, top] = firstCell[gid];
      for (int y = 0; y < SampleMap::kFloorSide; ++y)
        for (int x = 0; x < SampleMap::kFloorSide; ++x) ASSERT_EQ(map.GidAt(left + x, top + y), gid);
    }
    EXPECT_EQ(firstCell.begin()->first, 1u);
    EXPECT_EQ(firstCell.rbegin()->first, tiles);
    // Ordered along rows: a later tile starts further down, or on the same
    // row further right.
    for (std::uint32_t gid = 2; gid <= tiles; ++gid)
      EXPECT_LT(std::make_pair(firstCell[gid - 1].second, firstCell[gid - 1].first),
                std::make_pair(firstCell[gid].second, firstCell[gid].first));
    // Nothing but floors and the gaps between them: no empty border.
    EXPECT_NE(map.GidAt(0, 0), 0u);
    EXPECT_LE(map.Width(), map.Height() + SampleMap::kFloorSide + SampleMap::kFloorGap);
  }
}

// A map for a preview shows the most of the first tiles whose picture,
// (W + H) * N pixels wide, stays within the limit, and always one at least.
TEST(SampleMap, APreviewShowsTheFirstTilesThatFit) {
  struct Case {
    std::size_t tiles;
    int side;
    int maxSide;
  };
  const Case cases[] = {{20000, 32, 8192}, {3, 32, 8192}, {5000, 4, 8192}, {7, 1024, 8192}, {2, 16, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tiles << " tiles of side " << c.side);
    const SampleMap map = SampleMap::WithinPreview(c.tiles, c.side, c.maxSide);
    const auto pictureWidth = [&](std::size_t shown) {
      const SampleMap other(shown);
      return (other.Width() + other.Height()) * c.side;
    };
    ASSERT_GE(map.TileCount(), 1u);
    ASSERT_LE(map.TileCount(), c.tiles);
    if (map.TileCount() > 1) {
      EXPECT_LE(pictureWidth(map.TileCount()), c.maxSide);
    }
    if (map.TileCount() < c.tiles) {
      EXPECT_GT(pictureWidth(map.TileCount() + 1), c.maxSide);
    }
    // Only the tiles shown are on the map.
    std::uint32_t highest = 0;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) highest = std::max(highest, map.GidAt(x, y));
    EXPECT_EQ(highest, map.TileCount());
  }
  EXPECT_EQ(SampleMap::WithinPreview(3, 32, 8192).TileCount(), 3u);
  EXPECT_EQ(SampleMap::WithinPreview(20000, 32, 8192).TileCount(), 650u);  // 26 x 25 floors, W + H = 253
}

}  // namespace
}  // namespace tessaro
