/*
 * Lays a scheme's terrain panels out in a grid and turns them into the layers of a sample map.
 * TerrainMap answers, cell by cell, which corners, paths or standing piece belong there, and
 * PanelAt does the shared step from map cell to panel cell. DescribeTerrainMap indexes the tile
 * set by those same properties and looks each cell's answer up to get a global tile id. A cell
 * asking for a tile the set lacks is an InternalError, so scheme and tile set must be built for
 * the same terrains and paths.
 */
#include "TerrainMap.h"

#include <algorithm>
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
constexpr const char* kPathLayerName = "paths";
constexpr const char* kStandingLayerName = "blocks";

// The smallest n with n * n >= count.
int CeilSquareRoot(std::size_t count) {
  // Starting at 1 keeps the result usable as a divisor even for a count of 0; a count of 5 gives
  // 3.
  std::size_t root = 1;
  while (root * root < count) ++root;
  return static_cast<int>(root);
}

using CornersKey = std::tuple<int, int, int, int>;

CornersKey KeyOf(const TerrainCorners& corners) {
  return {corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft};
}

// Each pattern's tiles: one, or a pure floor and its variants.
std::map<CornersKey, std::vector<std::uint32_t>> GidsByCorners(const TileSet& tiles) {
  std::map<CornersKey, std::vector<std::uint32_t>> gids;
  for (std::size_t index = 0; index < tiles.TileCount(); ++index)
    if (const auto& corners = tiles.Tiles()[index].corners)
      gids[KeyOf(*corners)].push_back(static_cast<std::uint32_t>(index + 1));
  return gids;
}

// Which of a pattern's tiles cell (x, y) takes: the first, and where the
// pattern has variants one of them in about every other cell, scattered.
std::uint32_t ScatteredAmong(const std::vector<std::uint32_t>& gids, int x, int y) {
  // Lists come from GidsByCorners, which makes an entry only when it adds a tile, so `gids` is not
  // empty. Returning here for a single tile also keeps the modulo below from dividing by zero.
  if (gids.size() == 1) return gids.front();
  // The hash depends on the cell alone, so the same map comes out on each run; unsigned arithmetic
  // makes the overflow well defined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 13;
  h *= 0xC2B2AE3Du;
  h ^= h >> 16;
  if (h % 2 == 0) return gids.front();
  // The lowest bit is 1 in this branch, so it is shifted out before choosing. With 4 tiles and h =
  // 11, 5 % 3 = 2 picks index 3, the last variant.
  return gids[1 + (h >> 1) % (gids.size() - 1)];
}

using EdgesKey = std::tuple<int, int, int, int>;

std::map<EdgesKey, std::uint32_t> GidsByEdges(const TileSet& tiles) {
  std::map<EdgesKey, std::uint32_t> gids;
  for (std::size_t index = 0; index < tiles.TileCount(); ++index)
    if (const auto& edges = tiles.Tiles()[index].paths)
      gids.emplace(EdgesKey{edges->top, edges->right, edges->bottom, edges->left}, static_cast<std::uint32_t>(index + 1));
  return gids;
}

// A terrain's blocks and walls are known by its floor's source and their
// sort.
using StandingKey = std::pair<std::string, std::string_view>;

std::map<StandingKey, std::uint32_t> GidsOfStanding(const TileSet& tiles) {
  // The keys hold views of the tiles' suffixes, so that text must outlive this map. Where two
  // tiles share a key, emplace keeps the first.
  std::map<StandingKey, std::uint32_t> gids;
  for (std::size_t index = 0; index < tiles.TileCount(); ++index)
    if (const Tile& tile = tiles.Tiles()[index]; tile.variant.kind != TileKind::Floor)
      gids.emplace(StandingKey{tile.source, tile.variant.suffix}, static_cast<std::uint32_t>(index + 1));
  return gids;
}

tiled::Layer PaintedLayer(const TerrainMap& map, const TileSet& tiles) {
  const std::map<CornersKey, std::vector<std::uint32_t>> gids = GidsByCorners(tiles);
  tiled::Layer painted = SampleLayer(1, kTerrainLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::optional<TerrainCorners> corners = map.CornersAt(x, y);
      if (!corners) {
        // Empty cells are pushed too: cells are stored row by row without coordinates, so skipping
        // one would shift all that follow.
        painted.cells.push_back(0);
        continue;
      }
      const auto found = gids.find(KeyOf(*corners));
      if (found == gids.end()) throw InternalError(messages::kTerrainMapPattern);
      painted.cells.push_back(ScatteredAmong(found->second, x, y));
    }
  return painted;
}

tiled::Layer PathLayer(int id, const TerrainMap& map, const std::map<EdgesKey, std::uint32_t>& gids) {
  tiled::Layer paths = SampleLayer(id, kPathLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const PathEdges edges = map.PathsAt(x, y);
      if (edges == PathEdges{}) {
        paths.cells.push_back(0);
        continue;
      }
      const auto found = gids.find(EdgesKey{edges.top, edges.right, edges.bottom, edges.left});
      if (found == gids.end()) throw InternalError(messages::kTerrainMapPattern);
      paths.cells.push_back(found->second);
    }
  return paths;
}

tiled::Layer StandingLayer(int id, const TerrainMap& map, const TileSet& tiles,
                           const std::map<StandingKey, std::uint32_t>& gids) {
  tiled::Layer standing = SampleLayer(id, kStandingLayerName, map.Width(), map.Height());
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) {
      const std::optional<StandingPiece> piece = map.StandingAt(x, y);
      if (!piece) {
        standing.cells.push_back(0);
        continue;
      }
      // Terrain numbers start at 1 and the list at 0. The terrain's pure floor then gives the
      // source under which its blocks and walls are indexed.
      const Terrain& terrain = tiles.Terrains()[static_cast<std::size_t>(piece->terrain - 1)];
      const auto found = gids.find(StandingKey{tiles.Tiles()[terrain.tile].source, piece->sort});
      if (found == gids.end()) throw InternalError(messages::kTerrainMapPiece);
      standing.cells.push_back(found->second);
    }
  return standing;
}

}  // namespace

// Asking for more panels than the scheme has shows them all. The grid is sized from panelCount_,
// which must therefore be declared before grid_, as members are initialised in the order of their
// declaration.
TerrainMap::TerrainMap(const TerrainScheme& scheme, int terrainCount, std::size_t panelsShown, bool compact,
                       int pathCount)
    : panelCount_(scheme.PanelCount(terrainCount)),
      panelSide_(scheme.PanelSide(terrainCount, pathCount, compact)),
      grid_(GridOf(std::min(panelsShown, panelCount_))) {
  for (std::size_t index = 0; index < std::min(panelsShown, panelCount_); ++index)
    panels_.push_back(scheme.Panel(terrainCount, pathCount, index, compact));
}

TerrainMap TerrainMap::WithinPreview(const TerrainScheme& scheme, int terrainCount, int side, int maxPreviewSide,
                                     int pathCount) {
  // The picture is (W + H) * N wide and half that high, and W + H grows
  // with the number of panels, so the first count that fits is the largest.
  const auto fits = [&](std::size_t count, bool compact) {
    const Grid grid = GridOf(count);
    const int pitch = scheme.PanelSide(terrainCount, pathCount, compact) + kPanelGap;
    // No gap follows the last panel of a row or column, so one is taken off. These sizes must
    // agree with Width() and Height(), or the limit would be checked for another picture.
    const int width = grid.perRow * pitch - kPanelGap, height = grid.rows * pitch - kPanelGap;
    return static_cast<long long>(width + height) * side <= maxPreviewSide;
  };
  // Compact panels are used only when a single full one is too big, and the choice then holds for
  // every count tried. One panel is kept even if it does not fit either.
  const bool compact = !fits(1, false);
  std::size_t count = std::max<std::size_t>(scheme.PanelCount(terrainCount), 1);
  while (count > 1 && !fits(count, compact)) --count;
  return TerrainMap(scheme, terrainCount, count, compact, pathCount);
}

TerrainMap::Grid TerrainMap::GridOf(std::size_t panels) {
  const int perRow = CeilSquareRoot(std::max<std::size_t>(panels, 1));
  const auto across = static_cast<std::size_t>(perRow);
  // Rounds up, so a last row that is partly filled still counts: 5 panels give 3 across and (5 +
  // 2) / 3 = 2 rows.
  const auto rows = std::max<std::size_t>(1, (panels + across - 1) / across);
  return Grid{perRow, static_cast<int>(rows)};
}

// Gives null outside the map, in the gaps between panels and in the unfilled places of the last
// row. `inX` and `inY` are meaningful only when a panel is returned.
const TerrainPanel* TerrainMap::PanelAt(int x, int y, int& inX, int& inY) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return nullptr;
  inX = x % Pitch();
  inY = y % Pitch();
  if (inX >= panelSide_ || inY >= panelSide_) return nullptr;
  const auto panel = static_cast<std::size_t>(y / Pitch()) * static_cast<std::size_t>(grid_.perRow) +
                     static_cast<std::size_t>(x / Pitch());
  return panel < panels_.size() ? &panels_[panel] : nullptr;
}

std::optional<TerrainCorners> TerrainMap::CornersAt(int x, int y) const {
  int inX = 0, inY = 0;
  const TerrainPanel* panel = PanelAt(x, y, inX, inY);
  if (panel == nullptr) return std::nullopt;
  // Corners go clockwise from the top left. Neighbouring cells read the same two vertices along
  // their common edge, so their terrains agree there; the last cell reads vertex panelSide_, so a
  // panel needs one vertex more than cells each way.
  return TerrainCorners{panel->VertexAt(inX, inY), panel->VertexAt(inX + 1, inY), panel->VertexAt(inX + 1, inY + 1),
                        panel->VertexAt(inX, inY + 1)};
}

PathEdges TerrainMap::PathsAt(int x, int y) const {
  int inX = 0, inY = 0;
  const TerrainPanel* panel = PanelAt(x, y, inX, inY);
  return panel == nullptr ? PathEdges{} : panel->PathsAt(inX, inY);
}

std::optional<StandingPiece> TerrainMap::StandingAt(int x, int y) const {
  int inX = 0, inY = 0;
  const TerrainPanel* panel = PanelAt(x, y, inX, inY);
  // The map editor cuts off what rises above the map, so cells (0, 0), (1, 0) and (0, 1) stay
  // empty. The test uses map coordinates, not the place within the panel, so it leaves the back
  // corners of later panels alone.
  if (panel == nullptr || x + y < 2) return std::nullopt;
  return panel->StandingAt(inX, inY);
}

tiled::Map DescribeTerrainMap(const TerrainMap& map, const TileSet& tiles, const std::string& tilesetFile) {
  std::vector<tiled::Layer> layers;
  layers.push_back(PaintedLayer(map, tiles));
  // Layers are drawn in order, so paths go over the terrains and blocks over both. A layer is
  // added only if the set has tiles for it, and ids follow the count so far: blocks get 3 after a
  // path layer, 2 without one.
  if (const std::map<EdgesKey, std::uint32_t> paths = GidsByEdges(tiles); !paths.empty())
    layers.push_back(PathLayer(static_cast<int>(layers.size()) + 1, map, paths));
  if (const std::map<StandingKey, std::uint32_t> standing = GidsOfStanding(tiles); !standing.empty())
    layers.push_back(StandingLayer(static_cast<int>(layers.size()) + 1, map, tiles, standing));
  return SampleMapOn(tilesetFile, tiles.Side(), map.Width(), map.Height(), std::move(layers));
}

}  // namespace tessaro
