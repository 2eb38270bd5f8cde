#include "RoomMap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tessaro {
namespace {

constexpr TileVariant kSorts[] = {kRfFloor, kLfFloor, kRfBlock, kLfBlock, kLeftWall, kRightWall};
constexpr std::uint32_t kPerTexture = std::size(kSorts);

// The tiles of `textures` textures as a tileset with blocks lays them out.
std::vector<Tile> Tiles(std::size_t textures) {
  std::vector<Tile> tiles;
  for (std::size_t texture = 0; texture < textures; ++texture)
    for (const TileVariant& sort : kSorts)
      tiles.push_back(Tile{"t" + std::to_string(texture) + std::string(sort.suffix), sort, "t.png", "", std::nullopt, {}});
  return tiles;
}

std::uint32_t TextureOf(std::uint32_t gid) { return (gid - 1) / kPerTexture; }
const TileVariant& SortOf(std::uint32_t gid) { return kSorts[(gid - 1) % kPerTexture]; }

// Each texture is one room: a square floor of its own tiles that touches
// no other room, its walls on the floor's back edges (the left wall where
// the cell before it in x has no floor, the right wall where the one before
// it in y has none), and every one of its tiles shown. No tile that rises
// above its cell stands where the map's top would cut it off.
TEST(RoomMap, EachTextureIsASeparateRoomWithEveryTileShown) {
  for (const std::size_t textures : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{30}}) {
    SCOPED_TRACE(textures);
    const RoomMap map = RoomMap::WithinPreview(Tiles(textures), 32, 1 << 20);
    ASSERT_EQ(map.TileCount(), textures * kPerTexture);
    std::set<std::uint32_t> shown;
    std::map<std::uint32_t, int> floorCells;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        const std::uint32_t floor = map.FloorAt(x, y), standing = map.StandingAt(x, y);
        if (floor != 0) {
          shown.insert(floor);
          ++floorCells[TextureOf(floor)];
          EXPECT_EQ(SortOf(floor).kind, TileKind::Floor);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const std::uint32_t neighbour = map.FloorAt(x + dx, y + dy);
              EXPECT_TRUE(neighbour == 0 || TextureOf(neighbour) == TextureOf(floor)) << x << "," << y;
            }
        }
        if (standing == 0) continue;
        shown.insert(standing);
        EXPECT_GE(x + y, 2) << x << "," << y;
        ASSERT_NE(floor, 0u) << "nothing stands outside a room";
        EXPECT_EQ(TextureOf(standing), TextureOf(floor));
        const std::string_view sort = SortOf(standing).suffix;
        if (sort == kLeftWall.suffix) {
          EXPECT_EQ(map.FloorAt(x - 1, y), 0u) << x << "," << y;
        }
        if (sort == kRightWall.suffix) {
          EXPECT_EQ(map.FloorAt(x, y - 1), 0u) << x << "," << y;
        }
      }
    EXPECT_EQ(shown.size(), textures * kPerTexture);
    for (const auto& [texture, cells] : floorCells) EXPECT_EQ(cells, RoomMap::kRoomSide * RoomMap::kRoomSide);
  }
}

// Only as many rooms as keep the picture ((W + H) * N wide) within its
// bounds are shown, whole; at the largest size one smaller room still fits.
TEST(RoomMap, TheMapStaysWithinThePreview) {
  const struct {
    std::size_t textures;
    int side;
  } cases[] = {{1000, 32}, {50, 256}, {1, 1024}, {3, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const RoomMap map = RoomMap::WithinPreview(Tiles(c.textures), c.side, 8192);
    EXPECT_LE(static_cast<long long>(map.Width() + map.Height()) * c.side, 8192);
    EXPECT_GE(map.TileCount(), kPerTexture);
    EXPECT_LE(map.TileCount(), c.textures * kPerTexture);
    EXPECT_EQ(map.TileCount() % kPerTexture, 0u);
    std::set<std::uint32_t> shown;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x)
        for (const std::uint32_t gid : {map.FloorAt(x, y), map.StandingAt(x, y)})
          if (gid != 0) shown.insert(gid);
    EXPECT_EQ(shown.size(), map.TileCount());
    EXPECT_EQ(*shown.rbegin(), map.TileCount());
  }
}

TEST(RoomMap, DescribedAsAFloorLayerAndALayerOfBlocksAbove) {
  const RoomMap map = RoomMap::WithinPreview(Tiles(2), 16, 8192);
  const tiled::Map described = DescribeRoomMap(map, 16, "set.tsx");
  EXPECT_EQ(described.tileWidth, 32);
  EXPECT_EQ(described.tileHeight, 16);
  ASSERT_EQ(described.layers.size(), 2u);
  EXPECT_EQ(described.layers[0].name, "floors");
  EXPECT_EQ(described.layers[1].name, "blocks");
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const auto at = static_cast<std::size_t>(y * map.Width() + x);
      EXPECT_EQ(described.layers[0].cells[at], map.FloorAt(x, y));
      EXPECT_EQ(described.layers[1].cells[at], map.StandingAt(x, y));
    }
}

}  // namespace
}  // namespace tessaro
