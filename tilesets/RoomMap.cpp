#include "RoomMap.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "TilesetDescription.h"

namespace tessaro {
namespace {

constexpr const char* kFloorLayerName = "floors";
constexpr const char* kStandingLayerName = "blocks";

// The smallest n with n * n >= count.
int CeilSquareRoot(std::size_t count) {
  std::size_t root = 1;
  while (root * root < count) ++root;
  return static_cast<int>(root);
}

int RowsFor(std::size_t rooms, int perRow) {
  const auto row = static_cast<std::size_t>(perRow);
  return static_cast<int>(std::max<std::size_t>(1, (rooms + row - 1) / row));
}

// Cells a side of a map of `rooms` rooms of side `roomSide`, both ways
// added: the picture is that many N wide.
long long CellsAcross(std::size_t rooms, int roomSide) {
  const int perRow = CeilSquareRoot(std::max<std::size_t>(rooms, 1));
  const int pitch = roomSide + RoomMap::kRoomGap;
  return 2LL + static_cast<long long>(perRow + RowsFor(rooms, perRow)) * pitch - 2LL * RoomMap::kRoomGap;
}

// The texture's tiles, one after another: a texture ends where a sort
// already met comes again.
struct TextureTiles {
  std::size_t first = 0;
  std::size_t count = 0;
};

std::vector<TextureTiles> TexturesOf(const std::vector<Tile>& tiles) {
  std::vector<TextureTiles> textures;
  std::set<std::string_view> sorts;
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    if (textures.empty() || sorts.contains(tiles[index].variant.suffix)) {
      textures.push_back(TextureTiles{index, 0});
      sorts.clear();
    }
    sorts.insert(tiles[index].variant.suffix);
    ++textures.back().count;
  }
  return textures;
}

}  // namespace

RoomMap RoomMap::WithinPreview(const std::vector<Tile>& tiles, int side, int maxPreviewSide) {
  const std::vector<TextureTiles> textures = TexturesOf(tiles);
  const auto fits = [&](std::size_t rooms, int roomSide) {
    return CellsAcross(rooms, roomSide) * side <= maxPreviewSide;
  };
  const int roomSide = fits(1, kRoomSide) ? kRoomSide : kSmallRoomSide;
  // The picture grows with the number of rooms, so the first count that
  // fits is the largest.
  std::size_t count = std::max<std::size_t>(textures.size(), 1);
  while (count > 1 && !fits(count, roomSide)) --count;
  count = std::min(count, textures.size());

  std::vector<Room> rooms;
  std::size_t shown = 0;
  for (std::size_t texture = 0; texture < count; ++texture) {
    Room room;
    for (std::size_t index = textures[texture].first; index < textures[texture].first + textures[texture].count; ++index) {
      const std::string_view sort = tiles[index].variant.suffix;
      const auto gid = static_cast<std::uint32_t>(index + 1);
      for (auto [variant, slot] : {std::pair{kRfFloor, &room.rf}, std::pair{kLfFloor, &room.lf},
                                   std::pair{kRfBlock, &room.blockRf}, std::pair{kLfBlock, &room.blockLf},
                                   std::pair{kLeftWall, &room.wallLeft}, std::pair{kRightWall, &room.wallRight}})
        if (sort == variant.suffix) *slot = gid;
    }
    rooms.push_back(room);
    shown += textures[texture].count;
  }
  return RoomMap(std::move(rooms), shown, roomSide);
}

RoomMap::RoomMap(std::vector<Room> rooms, std::size_t tilesShown, int roomSide)
    : rooms_(std::move(rooms)),
      tilesShown_(tilesShown),
      roomSide_(roomSide),
      roomsPerRow_(CeilSquareRoot(std::max<std::size_t>(rooms_.size(), 1))),
      roomRows_(RowsFor(rooms_.size(), roomsPerRow_)) {}

const RoomMap::Room* RoomMap::RoomAt(int x, int y, int& column, int& row) const {
  if (x < 1 || y < 1 || x >= Width() || y >= Height()) return nullptr;
  column = (x - 1) % Pitch();
  row = (y - 1) % Pitch();
  if (column >= roomSide_ || row >= roomSide_) return nullptr;
  const auto room = static_cast<std::size_t>((y - 1) / Pitch()) * static_cast<std::size_t>(roomsPerRow_) +
                    static_cast<std::size_t>((x - 1) / Pitch());
  return room < rooms_.size() ? &rooms_[room] : nullptr;
}

std::uint32_t RoomMap::FloorAt(int x, int y) const {
  int column = 0, row = 0;
  const Room* room = RoomAt(x, y, column, row);
  if (room == nullptr) return 0;
  return row == roomSide_ - 1 ? room->lf : room->rf;
}

std::uint32_t RoomMap::StandingAt(int x, int y) const {
  int column = 0, row = 0;
  const Room* room = RoomAt(x, y, column, row);
  if (room == nullptr) return 0;
  // A wall stands on a cell's back edge: the left one on the edge the room
  // shares with the column before it, the right one on the edge it shares
  // with the row before it. Where both would stand, a block fills the corner.
  if (column == 0 && row == 0) return room->blockLf;
  if (column == 0) return room->wallLeft;
  if (row == 0) return room->wallRight;
  if (column == roomSide_ - 2 && row == roomSide_ - 2) return room->blockRf;
  return 0;
}

tiled::Map DescribeRoomMap(const RoomMap& map, int side, const std::string& tilesetFile) {
  tiled::Layer floors = SampleLayer(1, kFloorLayerName, map.Width(), map.Height());
  tiled::Layer standing = SampleLayer(2, kStandingLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      floors.cells.push_back(map.FloorAt(x, y));
      standing.cells.push_back(map.StandingAt(x, y));
    }
  std::vector<tiled::Layer> layers;
  layers.push_back(std::move(floors));
  layers.push_back(std::move(standing));
  return SampleMapOn(tilesetFile, side, map.Width(), map.Height(), std::move(layers));
}

}  // namespace tessaro
