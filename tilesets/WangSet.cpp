#include "WangSet.h"

#include <algorithm>

namespace tessaro {
namespace {

// The set stands for itself with the first pair's tile whose right and
// bottom corners are the second terrain: a straight boundary through the
// middle shows both.
std::size_t TileStandingForTheSet(const TileSet& tiles) {
  const auto& all = tiles.Tiles();
  const auto found = std::find_if(all.begin(), all.end(), [](const Tile& tile) {
    return tile.corners && tile.corners->topLeft == 1 && tile.corners->topRight == 2 &&
           tile.corners->bottomRight == 2 && tile.corners->bottomLeft == 1;
  });
  return found == all.end() ? 0 : static_cast<std::size_t>(found - all.begin());
}

}  // namespace

std::array<int, 8> WangIdOf(const TerrainCorners& corners) {
  return {0, corners.topRight, 0, corners.bottomRight, 0, corners.bottomLeft, 0, corners.topLeft};
}

std::string HexColour(TColor colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t channel : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  }
  return text;
}

std::optional<TiledWangSet> DescribeWangSet(const TileSet& tiles, const std::string& name) {
  if (tiles.Terrains().empty()) return std::nullopt;
  TiledWangSet set{name, TileStandingForTheSet(tiles), {}, {}};
  for (const Terrain& terrain : tiles.Terrains())
    set.colours.push_back(TiledWangColour{terrain.name, HexColour(terrain.colour), terrain.tile});
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    if (const auto& corners = tiles.Tiles()[id].corners) set.tiles.push_back(TiledWangTile{id, WangIdOf(*corners)});
  return set;
}

}  // namespace tessaro
