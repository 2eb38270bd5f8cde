#include "AtlasLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tessaro {
namespace {

// Rows wrap before the width limit, a short run makes a short atlas, and
// the capacity is the most tiles whose atlas stays within both limits.
TEST(AtlasLayout, WrapsRowsWithinTheLimitsAndKeepsTilesApart) {
  struct Case {
    int side;
    std::size_t tiles;
    int columns, rows, width, height;
  };
  const Case cases[] = {
      {32, 1, 1, 1, 62, 32},
      {32, 2, 2, 1, 62 * 2 + 2, 32},
      {32, 64, 64, 1, 64 * 62 + 63 * 2, 32},
      {32, 65, 64, 2, 64 * 62 + 63 * 2, 2 * 32 + 2},
      {32, 20000, 64, 313, 4094, 313 * 32 + 312 * 2},
      {4, 3, 3, 1, 3 * 6 + 2 * 2, 4},
      {1024, 5, 2, 3, 2 * 2046 + 2, 3 * 1024 + 2 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << ", " << c.tiles << " tiles");
    const AtlasLayout layout = LayOutAtlas(2 * c.side - 2, c.side, c.tiles);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.Width(), c.width);
    EXPECT_EQ(layout.Height(), c.height);
    EXPECT_LE(layout.Width(), kAtlasMaxWidth);
    // Every tile lies inside the atlas, and no two tiles share a pixel.
    std::set<std::pair<int, int>> corners;
    for (std::size_t tile = 0; tile < c.tiles; ++tile) {
      const int left = layout.LeftOf(tile), top = layout.TopOf(tile);
      ASSERT_GE(left, 0);
      ASSERT_LE(left + layout.tileWidth, layout.Width());
      ASSERT_LE(top + layout.tileHeight, layout.Height());
      ASSERT_EQ((left - layout.margin) % (layout.tileWidth + layout.spacing), 0);
      ASSERT_EQ((top - layout.margin) % (layout.tileHeight + layout.spacing), 0);
      ASSERT_TRUE(corners.emplace(left, top).second);
    }
  }
}

TEST(AtlasLayout, CapacityIsTheLastCountWithinTheHeightLimit) {
  for (const int side : {4, 32, 64, 1024}) {
    SCOPED_TRACE(side);
    const std::size_t capacity = AtlasCapacity(2 * side - 2, side);
    ASSERT_GT(capacity, 0u);
    EXPECT_LE(LayOutAtlas(2 * side - 2, side, capacity).Height(), kAtlasMaxHeight);
    // One more tile needs another row, which no longer fits.
    EXPECT_GT(LayOutAtlas(2 * side - 2, side, capacity + 1).Height(), kAtlasMaxHeight);
  }
}

}  // namespace
}  // namespace tessaro
