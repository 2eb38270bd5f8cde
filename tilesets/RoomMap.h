#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tile.h"
#include "TiledModel.h"

namespace tessaro {

// The sample map of a tileset with blocks and walls: each texture a small
// room, so that every face is seen meeting the others. A room is a square
// floor of the texture's RF tiles (its front-left row LF), walls along its
// two back edges, a block in the back corner where they meet and one on the
// floor; rooms lie in rows in the tileset's order, one empty cell between
// neighbours. No tile that rises above its cell stands where the map editor
// cuts off what rises above the map (a cell with x + y < 2), so the first
// room starts at cell (1, 1). Cells hold global tile ids: 0 for none.
class RoomMap {
 public:
  static constexpr int kRoomSide = 4;
  // Where a room of kRoomSide would not keep the preview of one room within
  // its bounds (at the largest sizes).
  static constexpr int kSmallRoomSide = 3;
  static constexpr int kRoomGap = 1;

  // The rooms of the textures whose tiles `tiles` are, texture by texture
  // as a tileset lays them out (a texture's tiles one after another, each
  // sort once). Only as many of the first rooms (at least one) as keep the
  // map's picture, on the 2N x N grid of squares of side `side`, within
  // `maxPreviewSide` pixels a side.
  static RoomMap WithinPreview(const std::vector<Tile>& tiles, int side, int maxPreviewSide);

  // How many tiles the map shows, the first ones of the tileset.
  std::size_t TileCount() const { return tilesShown_; }

  int Width() const { return 1 + roomsPerRow_ * Pitch() - kRoomGap; }
  int Height() const { return 1 + roomRows_ * Pitch() - kRoomGap; }
  // The floor layer's cell and the layer of blocks and walls above it.
  std::uint32_t FloorAt(int x, int y) const;
  std::uint32_t StandingAt(int x, int y) const;

 private:
  // The global ids of one texture's tiles, 0 for a sort it lacks.
  struct Room {
    std::uint32_t rf = 0, lf = 0, blockRf = 0, blockLf = 0, wallLeft = 0, wallRight = 0;
  };

  RoomMap(std::vector<Room> rooms, std::size_t tilesShown, int roomSide);
  int Pitch() const { return roomSide_ + kRoomGap; }
  // The room that holds cell (x, y) and the cell's place in it, or none.
  const Room* RoomAt(int x, int y, int& column, int& row) const;

  std::vector<Room> rooms_;
  std::size_t tilesShown_;
  int roomSide_;
  int roomsPerRow_;
  int roomRows_;
};

// The sample map on the tileset `tilesetFile`: a layer of floors and one of
// blocks and walls above it.
tiled::Map DescribeRoomMap(const RoomMap& map, int side, const std::string& tilesetFile);

}  // namespace tessaro
