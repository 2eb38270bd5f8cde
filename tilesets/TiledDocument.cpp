#include "TiledDocument.h"

#include "TileStanding.h"
#include "WangSet.h"

namespace tessaro {
namespace {

constexpr const char* kFloorLayerName = "floors";

TiledTile DescribeTile(const Tile& tile, std::size_t id, bool withKind) {
  TiledTile described{id, {{"source", tile.source}}};
  if (withKind) described.properties.push_back({"kind", std::string(KindName(tile.variant.kind))});
  if (!tile.variant.orientation.empty())
    described.properties.push_back({"orientation", std::string(tile.variant.orientation)});
  if (!tile.cell.empty()) described.properties.push_back({"cell", tile.cell});
  return described;
}

}  // namespace

std::string SiblingReference(const std::string& fileName) {
  return fileName.find(':') == std::string::npos ? fileName : "./" + fileName;
}

TiledTileset DescribeTileset(const TileSet& tiles, const std::string& name, const std::string& imageFile) {
  const AtlasLayout atlas = tiles.Atlas();
  TiledTileset tileset{name,
                       atlas.tileWidth,
                       atlas.tileHeight,
                       atlas.spacing,
                       atlas.margin,
                       atlas.tileCount,
                       atlas.columns,
                       2 * tiles.Side(),
                       tiles.Side(),
                       SiblingReference(imageFile),
                       atlas.Width(),
                       atlas.Height(),
                       {},
                       DescribeWangSet(tiles, name)};
  tileset.tiles.reserve(tiles.TileCount());
  // Floors alone need no kind; beside blocks and walls each tile says what it is.
  const bool withKind = HoldsStandingTiles(tiles.Tiles());
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    tileset.tiles.push_back(DescribeTile(tiles.Tiles()[id], id, withKind));
  return tileset;
}

TiledMap DescribeSampleMap(const SampleMap& map, int side, const std::string& tilesetFile) {
  TiledLayer floors{1, kFloorLayerName, map.Width(), map.Height(), {}};
  floors.cells.reserve(static_cast<std::size_t>(map.Width()) * static_cast<std::size_t>(map.Height()));
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) floors.cells.push_back(map.GidAt(x, y));
  return TiledMap{map.Width(), map.Height(), 2 * side, side, SiblingReference(tilesetFile), {std::move(floors)}};
}

}  // namespace tessaro
