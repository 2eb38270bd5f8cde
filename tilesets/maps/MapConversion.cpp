#include "MapConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CellFlips.h"
#include "GidLookup.h"
#include "FloorProjection.h"
#include "ImageError.h"
#include "InternalError.h"
#include "KitMessages.h"
#include "TilesetConversion.h"

namespace tessaro::maps {
namespace {

// Calls `onCells` with every tile layer's cells and where they lie (a
// finite layer's at 0, 0; each chunk's at its place), and `onObject` with
// every object, through groups.
template <typename Layers, typename OnCells, typename OnObject>
void Walk(Layers& layers, const OnCells& onCells, const OnObject& onObject) {
  for (auto& layer : layers) {
    switch (layer.kind) {
      case tiled::LayerKind::Tiles:
        onCells(layer, layer.cells, 0, 0, layer.width);
        for (auto& chunk : layer.chunks) onCells(layer, chunk.cells, chunk.x, chunk.y, chunk.width);
        break;
      case tiled::LayerKind::Objects:
        for (auto& object : layer.objects) onObject(object);
        break;
      case tiled::LayerKind::Group: Walk(layer.layers, onCells, onObject); break;
      case tiled::LayerKind::Image: break;
    }
  }
}

void NoteLeftOut(const std::vector<tiled::Layer>& layers, std::vector<std::string>& leftOut) {
  for (const tiled::Layer& layer : layers) {
    if (layer.kind == tiled::LayerKind::Image) leftOut.push_back(messages::ImageLayerLeftOut(layer.name));
    if (layer.kind == tiled::LayerKind::Group) NoteLeftOut(layer.layers, leftOut);
    for (const tiled::MapObject& object : layer.objects)
      if (!object.templateFile.empty()) leftOut.push_back(messages::TemplateObjectLeftOut(object.id, object.name));
  }
}

class Renumbering {
 public:
  Renumbering(const std::vector<TilesetPlacement>& placements) : placements_(placements), lookup_(placements) {}

  std::uint32_t NewGid(std::uint32_t gid) const {
    if (TileOf(gid) == 0) return 0;
    const auto found = lookup_.Find(TileOf(gid));
    if (!found) throw InternalError(messages::kUnsurveyedTile);
    const TilesetPlacement& placement = placements_[found->placement];
    const std::uint32_t flips = FlipsOf(gid);
    return placement.newFirstGid + (flips == 0 ? found->id : placement.variants->IdOf(found->id, flips));
  }

  int TileSideOf(std::uint32_t gid) const {
    const auto found = lookup_.Find(TileOf(gid));
    if (!found) throw InternalError(messages::kUnsurveyedTile);
    return placements_[found->placement].tileSide;
  }

 private:
  const std::vector<TilesetPlacement>& placements_;
  GidLookup lookup_;
};

void ScaleObject(tiled::MapObject& object, double scale, int side, const Renumbering& renumbering) {
  const std::string owner = messages::ObjectOwner(object.id);
  object.x = FiniteLaidDown(object.x * scale, "x", owner);
  object.y = FiniteLaidDown(object.y * scale, "y", owner);
  for (tiled::Point& point : object.points) {
    point.x = FiniteLaidDown(point.x * scale, "point x", owner);
    point.y = FiniteLaidDown(point.y * scale, "point y", owner);
  }
  // Flip bits without a tile show nothing: the editor reads such an object
  // as one of no tile.
  if (TileOf(object.gid) == 0) object.gid = 0;
  if (object.gid == 0) {
    object.width = FiniteLaidDown(object.width * scale, "width", owner);
    object.height = FiniteLaidDown(object.height * scale, "height", owner);
    return;
  }
  // A tile object shows its tile at the size it is given: the floor keeps
  // the proportion the square had to the tile.
  const double tileSide = renumbering.TileSideOf(object.gid);
  object.width = FiniteLaidDown(object.width * (TileWidthFor(side) / tileSide), "width", owner);
  object.height = FiniteLaidDown(object.height * (TileHeightFor(side) / tileSide), "height", owner);
  object.gid = renumbering.NewGid(object.gid);
}

void ConvertLayers(std::vector<tiled::Layer>& layers, double scale, int side, const Renumbering& renumbering) {
  std::erase_if(layers, [](const tiled::Layer& layer) { return layer.kind == tiled::LayerKind::Image; });
  for (tiled::Layer& layer : layers) {
    const tiled::Point offset = LaidDownOffset(layer.offsetX, layer.offsetY, scale);
    layer.offsetX = FiniteLaidDown(offset.x, "offsetx", messages::LayerOwner(layer.name));
    layer.offsetY = FiniteLaidDown(offset.y, "offsety", messages::LayerOwner(layer.name));
    std::erase_if(layer.objects, [](const tiled::MapObject& object) { return !object.templateFile.empty(); });
    for (tiled::MapObject& object : layer.objects) ScaleObject(object, scale, side, renumbering);
    for (std::uint32_t& cell : layer.cells) cell = renumbering.NewGid(cell);
    for (tiled::Chunk& chunk : layer.chunks)
      for (std::uint32_t& cell : chunk.cells) cell = renumbering.NewGid(cell);
    ConvertLayers(layer.layers, scale, side, renumbering);
  }
}

}  // namespace

void CheckSquareGrid(const tiled::Map& map) {
  if (map.orientation != "orthogonal") throw ImageError(messages::MapNotSquareGrid(map.orientation));
  if (map.tileWidth != map.tileHeight) throw ImageError(messages::MapCellsNotSquare(map.tileWidth, map.tileHeight));
}

MapSurvey SurveyMap(const tiled::Map& map, const std::vector<TilesetPlacement>& placements) {
  MapSurvey survey{std::vector<TileVariants>(placements.size()), {}};
  const GidLookup lookup(placements);
  const auto note = [&](std::uint32_t gid) {
    const std::uint32_t tile = TileOf(gid);
    if (tile == 0) return true;
    const auto found = lookup.Find(tile);
    if (found) survey.variants[found->placement].Use(found->id, FlipsOf(gid));
    return found.has_value();
  };
  const auto onCells = [&](const tiled::Layer& layer, const std::vector<std::uint32_t>& cells, int x, int y, int width) {
    for (std::size_t at = 0; at < cells.size(); ++at)
      if (!note(cells[at])) {
        const auto row = static_cast<int>(at / static_cast<std::size_t>(width));
        const auto column = static_cast<int>(at % static_cast<std::size_t>(width));
        throw ImageError(messages::TileOutsideTilesets(layer.name, x + column, y + row, TileOf(cells[at])));
      }
  };
  const auto onObject = [&](const tiled::MapObject& object) {
    if (object.templateFile.empty() && !note(object.gid))
      throw ImageError(messages::ObjectTileOutsideTilesets(object.id, TileOf(object.gid)));
  };
  Walk(map.layers, onCells, onObject);
  NoteLeftOut(map.layers, survey.leftOut);
  return survey;
}

void PlaceTilesets(std::vector<TilesetPlacement>& placements, const std::vector<std::uint32_t>& tileCounts) {
  std::vector<std::size_t> order(placements.size());
  for (std::size_t at = 0; at < order.size(); ++at) order[at] = at;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return placements[a].firstGid < placements[b].firstGid; });
  std::uint64_t free = 1;
  for (const std::size_t at : order) {
    const std::uint64_t first = std::max<std::uint64_t>(placements[at].firstGid, free);
    if (first + tileCounts[at] > std::uint64_t{tiled::kGidBits} + 1) throw ImageError(messages::TooManyTiles(tiled::kGidBits));
    placements[at].newFirstGid = static_cast<std::uint32_t>(first);
    free = first + tileCounts[at];
  }
}

tiled::Map ConvertMap(tiled::Map square, const std::vector<TilesetPlacement>& placements, std::vector<tiled::MapTileset> tilesets, int side) {
  const double scale = static_cast<double>(side) / square.tileWidth;
  const Renumbering renumbering(placements);
  tiled::Map iso = std::move(square);
  iso.orientation = "isometric";
  iso.tileWidth = 2 * side;
  iso.tileHeight = side;
  const tiled::Point origin = LaidDownOffset(iso.parallaxOriginX, iso.parallaxOriginY, scale);
  iso.parallaxOriginX = FiniteLaidDown(origin.x, "parallaxoriginx", messages::kMapOwner);
  iso.parallaxOriginY = FiniteLaidDown(origin.y, "parallaxoriginy", messages::kMapOwner);
  iso.tilesets = std::move(tilesets);
  ConvertLayers(iso.layers, scale, side, renumbering);
  return iso;
}

}  // namespace tessaro::maps
