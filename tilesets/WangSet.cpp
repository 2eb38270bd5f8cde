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

tiled::WangColour ColourOf(const Terrain& terrain) {
  return tiled::WangColour{terrain.name, {}, HexColour(terrain.colour), static_cast<long long>(terrain.tile), 1, {}};
}

}  // namespace

tiled::WangId WangIdOf(const TerrainCorners& corners) {
  const auto colour = [](int terrain) { return static_cast<std::uint32_t>(terrain); };
  return tiled::WangId::OfCorners(colour(corners.topRight), colour(corners.bottomRight), colour(corners.bottomLeft),
                                  colour(corners.topLeft));
}

tiled::WangId WangIdOf(const PathEdges& edges) {
  const auto colour = [](int path) { return static_cast<std::uint32_t>(path); };
  return tiled::WangId(colour(edges.top), 0, colour(edges.right), 0, colour(edges.bottom), 0, colour(edges.left), 0);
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
  for (const Terrain& terrain : tiles.Terrains()) set.colours.push_back(ColourOf(terrain));
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    if (const auto& corners = tiles.Tiles()[id].corners)
      set.tiles.push_back(tiled::WangTile{static_cast<std::uint32_t>(id), WangIdOf(*corners)});
  return set;
}

std::optional<tiled::WangSet> DescribePathSet(const TileSet& tiles, const std::string& name) {
  if (tiles.Paths().empty()) return std::nullopt;
  tiled::WangSet set;
  set.name = name + " paths";
  set.kind = "edge";
  set.tile = static_cast<long long>(tiles.Paths().front().tile);
  for (const Terrain& path : tiles.Paths()) set.colours.push_back(ColourOf(path));
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    if (const auto& edges = tiles.Tiles()[id].paths)
      set.tiles.push_back(tiled::WangTile{static_cast<std::uint32_t>(id), WangIdOf(*edges)});
  return set;
}

}  // namespace tessaro
