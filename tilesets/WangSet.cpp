#include "WangSet.h"

#include <algorithm>

#include "TerrainScheme.h"

namespace tessaro {
namespace {

// The set stands for itself with the tile of the corners its scheme shows
// it by.
std::size_t TileStandingForTheSet(const TileSet& tiles, const TerrainCorners& shown) {
  const auto& all = tiles.Tiles();
  const auto found = std::find_if(all.begin(), all.end(), [&](const Tile& tile) { return tile.corners == shown; });
  return found == all.end() ? 0 : static_cast<std::size_t>(found - all.begin());
}

}  // namespace

tiled::WangId WangIdOf(const TerrainCorners& corners) {
  const auto colour = [](int terrain) { return static_cast<std::uint32_t>(terrain); };
  return tiled::WangId::OfCorners(colour(corners.topRight), colour(corners.bottomRight), colour(corners.bottomLeft),
                                  colour(corners.topLeft));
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

std::optional<tiled::WangSet> DescribeWangSet(const TileSet& tiles, const std::string& name) {
  if (tiles.Terrains().empty()) return std::nullopt;
  const TerrainScheme& scheme = *tiles.Scheme();
  tiled::WangSet set;
  set.name = name;
  set.kind = std::string(scheme.WangType());
  set.tile = static_cast<long long>(TileStandingForTheSet(tiles, scheme.CornersShowingTheSet()));
  for (const Terrain& terrain : tiles.Terrains())
    set.colours.push_back(tiled::WangColour{terrain.name, {}, HexColour(terrain.colour), static_cast<long long>(terrain.tile), 1, {}});
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    if (const auto& corners = tiles.Tiles()[id].corners)
      set.tiles.push_back(tiled::WangTile{static_cast<std::uint32_t>(id), WangIdOf(*corners)});
  return set;
}

}  // namespace tessaro
