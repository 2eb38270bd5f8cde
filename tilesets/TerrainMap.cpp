#include "TerrainMap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "InternalError.h"
#include "KitMessages.h"
#include "TilesetDescription.h"

namespace tessaro {
namespace {

constexpr const char* kTerrainLayerName = "terrains";
constexpr const char* kStandingLayerName = "blocks";

// The panels' corners, row by row from the map's top vertex: 1 where the
// pair's second terrain lies. Each shows all 16 corner patterns of a pair.
// The larger: an island at the top with an islet touching its corner, two
// islets touching at a corner, a coast filling the bottom corner with a lake
// in it.
constexpr std::array<std::string_view, 9> kPanel{
    "000000000",  //
    "011100000",  //
    "011100001",  //
    "000010001",  //
    "000000111",  //
    "001000111",  //
    "010000101",  //
    "000111111",  //
    "000111111",  //
};
// For the largest squares, whose larger panel would not fit in a preview:
// every pattern once.
constexpr std::array<std::string_view, 5> kCompactPanel{
    "00010",  //
    "01110",  //
    "10111",  //
    "00100",  //
    "00010",  //
};

// What stands on the panels' cells when the terrains have blocks and walls:
// B, L and R for the first terrain's block, left wall and right wall, b, l
// and r for the second's. A wall stands on a cell's back edge, so those
// along the panel's back edges hide only the empty cells around it; the
// second terrain's block stands on its island, where what it hides is shown
// elsewhere in the panel. The compact panel shows each pattern once and has
// walls alone.
constexpr std::array<std::string_view, 8> kPanelStanding{
    "Brrrrrrr",  //
    "L.b.....",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
    "L.......",  //
};
constexpr std::array<std::string_view, 4> kCompactPanelStanding{
    ".rrr",  //
    "L...",  //
    "L...",  //
    "L...",  //
};

// The smallest n with n * n >= count.
int CeilSquareRoot(std::size_t count) {
  std::size_t root = 1;
  while (root * root < count) ++root;
  return static_cast<int>(root);
}

using CornersKey = std::tuple<int, int, int, int>;

CornersKey KeyOf(const TerrainCorners& corners) {
  return {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
}

std::map<CornersKey, std::uint32_t> GidsByCorners(const TileSet& tiles) {
  std::map<CornersKey, std::uint32_t> gids;
  for (std::size_t index = 0; index < tiles.TileCount(); ++index)
    if (const auto& corners = tiles.Tiles()[index].corners)
      gids.emplace(KeyOf(*corners), static_cast<std::uint32_t>(index + 1));
  return gids;
}

// A terrain's blocks and walls are known by its floor's source and their
// sort.
using StandingKey = std::pair<std::string, std::string_view>;

std::map<StandingKey, std::uint32_t> GidsOfStanding(const TileSet& tiles) {
  std::map<StandingKey, std::uint32_t> gids;
  for (std::size_t index = 0; index < tiles.TileCount(); ++index)
    if (const Tile& tile = tiles.Tiles()[index]; tile.variant.kind != TileKind::Floor)
      gids.emplace(StandingKey{tile.source, tile.variant.suffix}, static_cast<std::uint32_t>(index + 1));
  return gids;
}

tiled::Layer PaintedLayer(const TerrainMap& map, const TileSet& tiles) {
  const std::map<CornersKey, std::uint32_t> gids = GidsByCorners(tiles);
  tiled::Layer painted = SampleLayer(1, kTerrainLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::optional<TerrainCorners> corners = map.CornersAt(x, y);
      if (!corners) {
        painted.cells.push_back(0);
        continue;
      }
      const auto found = gids.find(KeyOf(*corners));
      if (found == gids.end()) throw InternalError(messages::kTerrainMapPattern);
      painted.cells.push_back(found->second);
    }
  return painted;
}

tiled::Layer StandingLayer(const TerrainMap& map, const TileSet& tiles,
                           const std::map<StandingKey, std::uint32_t>& gids) {
  tiled::Layer standing = SampleLayer(2, kStandingLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::optional<TerrainMap::Standing> piece = map.StandingAt(x, y);
      if (!piece) {
        standing.cells.push_back(0);
        continue;
      }
      const Terrain& terrain = tiles.Terrains()[static_cast<std::size_t>(piece->terrain - 1)];
      const auto found = gids.find(StandingKey{tiles.Tiles()[terrain.tile].source, piece->sort});
      if (found == gids.end()) throw InternalError(messages::kTerrainMapPiece);
      standing.cells.push_back(found->second);
    }
  return standing;
}

}  // namespace

TerrainMap::TerrainMap(int terrainCount, std::size_t pairsShown, bool compact)
    : pairs_(TerrainPairs(terrainCount)),
      pairsShown_(std::min(pairsShown, pairs_.size())),
      compact_(compact),
      panelsPerRow_(CeilSquareRoot(std::max<std::size_t>(pairsShown_, 1))) {
  const auto perRow = static_cast<std::size_t>(panelsPerRow_);
  panelRows_ = static_cast<int>(std::max<std::size_t>(1, (pairsShown_ + perRow - 1) / perRow));
}

TerrainMap TerrainMap::WithinPreview(int terrainCount, int side, int maxPreviewSide) {
  // The picture is (W + H) * N wide and half that high, and W + H grows
  // with the number of panels, so the first count that fits is the largest.
  const auto fits = [&](std::size_t count, bool compact) {
    const TerrainMap map(terrainCount, count, compact);
    return static_cast<long long>(map.Width() + map.Height()) * side <= maxPreviewSide;
  };
  const bool compact = !fits(1, false);
  std::size_t count = std::max<std::size_t>(TerrainPairs(terrainCount).size(), 1);
  while (count > 1 && !fits(count, compact)) --count;
  return TerrainMap(terrainCount, count, compact);
}

int TerrainMap::PanelSide() const {
  return static_cast<int>(compact_ ? kCompactPanel.size() : kPanel.size()) - 1;
}

int TerrainMap::TerrainAtVertex(const TerrainPair& pair, int x, int y) const {
  const auto at = static_cast<std::size_t>(y);
  const std::string_view row = compact_ ? kCompactPanel[at] : kPanel[at];
  return row[static_cast<std::size_t>(x)] == '1' ? pair.second : pair.first;
}

const TerrainPair* TerrainMap::PanelAt(int x, int y, int& inX, int& inY) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return nullptr;
  inX = x % Pitch();
  inY = y % Pitch();
  if (inX >= PanelSide() || inY >= PanelSide()) return nullptr;
  const auto panel = static_cast<std::size_t>(y / Pitch()) * static_cast<std::size_t>(panelsPerRow_) +
                     static_cast<std::size_t>(x / Pitch());
  return panel < pairsShown_ ? &pairs_[panel] : nullptr;
}

std::optional<TerrainCorners> TerrainMap::CornersAt(int x, int y) const {
  int inX = 0, inY = 0;
  const TerrainPair* pair = PanelAt(x, y, inX, inY);
  if (pair == nullptr) return std::nullopt;
  return TerrainCorners{TerrainAtVertex(*pair, inX, inY), TerrainAtVertex(*pair, inX + 1, inY),
                        TerrainAtVertex(*pair, inX + 1, inY + 1), TerrainAtVertex(*pair, inX, inY + 1)};
}

std::optional<TerrainMap::Standing> TerrainMap::StandingAt(int x, int y) const {
  int inX = 0, inY = 0;
  const TerrainPair* pair = PanelAt(x, y, inX, inY);
  if (pair == nullptr || x + y < 2) return std::nullopt;
  const auto row = static_cast<std::size_t>(inY);
  const char piece = (compact_ ? kCompactPanelStanding[row] : kPanelStanding[row])[static_cast<std::size_t>(inX)];
  const int terrain = std::isupper(static_cast<unsigned char>(piece)) ? pair->first : pair->second;
  switch (std::tolower(static_cast<unsigned char>(piece))) {
    case 'b': return Standing{terrain, kLfBlock.suffix};
    case 'l': return Standing{terrain, kLeftWall.suffix};
    case 'r': return Standing{terrain, kRightWall.suffix};
    default: return std::nullopt;
  }
}

tiled::Map DescribeTerrainMap(const TerrainMap& map, const TileSet& tiles, const std::string& tilesetFile) {
  std::vector<tiled::Layer> layers;
  layers.push_back(PaintedLayer(map, tiles));
  if (const std::map<StandingKey, std::uint32_t> standing = GidsOfStanding(tiles); !standing.empty())
    layers.push_back(StandingLayer(map, tiles, standing));
  return SampleMapOn(tilesetFile, tiles.Side(), map.Width(), map.Height(), std::move(layers));
}

}  // namespace tessaro
