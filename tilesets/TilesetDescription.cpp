/*
 * Turns the kit's tiles, atlas and sample layouts into the values of the Tiled model, which are
 * printed elsewhere. DescribeTileset fills in the atlas's measures through DescribeAtlas, then the
 * tiles with their properties, then the Wang sets. A map starts with SampleLayer, has its cells
 * pushed row by row, and is finished by SampleMapOn. Tile ids are positions in the TileSet
 * throughout, and the tiles, the Wang sets and the map's cells all depend on that numbering.
 */
#include "TilesetDescription.h"

#include "FileReferences.h"
#include "TileStanding.h"
#include "WangSet.h"

namespace tessaro {
namespace {

constexpr const char* kFloorLayerName = "floors";

tiled::Property StringProperty(const std::string& name, std::string value) {
  tiled::Property property;
  property.name = name;
  property.value = std::move(value);
  return property;
}

// Properties are added in a fixed order, and orientation and cell are left out when empty rather
// than written as empty texts. Whether kind is given is decided once for the whole set, so its
// tiles either all have it or all lack it.
tiled::TileInfo DescribeTile(const Tile& tile, std::size_t id, bool withKind) {
  tiled::TileInfo described;
  described.id = static_cast<std::uint32_t>(id);
  described.properties.push_back(StringProperty("source", tile.source));
  if (withKind) described.properties.push_back(StringProperty("kind", std::string(KindName(tile.variant.kind))));
  if (!tile.variant.orientation.empty())
    described.properties.push_back(StringProperty("orientation", std::string(tile.variant.orientation)));
  if (!tile.cell.empty()) described.properties.push_back(StringProperty("cell", tile.cell));
  return described;
}

}  // namespace

// Sets only what follows from the atlas and leaves the name, tiles and Wang sets to the caller.
// The grid is separate from the tile size: a side of 64 gives a grid of 128 x 64, however tall the
// tiles are.
void DescribeAtlas(tiled::Tileset& tileset, const AtlasLayout& atlas, int side, const std::string& imageFile) {
  tileset.tileWidth = atlas.tileWidth;
  tileset.tileHeight = atlas.tileHeight;
  tileset.spacing = atlas.spacing;
  tileset.margin = atlas.margin;
  tileset.tileCount = static_cast<std::uint32_t>(atlas.tileCount);
  tileset.columns = atlas.columns;
  tileset.grid = tiled::TilesetGrid{"isometric", 2 * side, side};
  tileset.image = tiled::TilesetImage{tiled::SiblingReference(imageFile), atlas.Width(), atlas.Height(), {}};
}

tiled::Tileset DescribeTileset(const TileSet& tiles, const std::string& name, const std::string& imageFile) {
  tiled::Tileset tileset;
  tileset.name = name;
  DescribeAtlas(tileset, tiles.Atlas(), tiles.Side(), imageFile);
  tileset.tiles.reserve(tiles.TileCount());
  // Floors alone need no kind; beside blocks and walls each tile says what it is.
  const bool withKind = HoldsStandingTiles(tiles.Tiles());
  for (std::size_t id = 0; id < tiles.TileCount(); ++id)
    tileset.tiles.push_back(DescribeTile(tiles.Tiles()[id], id, withKind));
  // Each description is empty when the set has no terrains or no paths, so a tileset can end up
  // with none, one or both. The terrains' set comes first when both are there.
  if (auto wangSet = DescribeWangSet(tiles, name)) tileset.wangSets.push_back(std::move(*wangSet));
  if (auto pathSet = DescribePathSet(tiles, name)) tileset.wangSets.push_back(std::move(*pathSet));
  return tileset;
}

tiled::Layer SampleLayer(int id, const std::string& name, int width, int height) {
  tiled::Layer layer;
  layer.id = id;
  layer.name = name;
  layer.width = width;
  layer.height = height;
  // Both factors are widened before multiplying, so that the product is not worked out in int. The
  // layer still holds no cells: the caller must push exactly width times height of them.
  layer.cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return layer;
}

tiled::Map SampleMapOn(const std::string& tilesetFile, int side, int width, int height,
                       std::vector<tiled::Layer> layers) {
  tiled::Map map;
  map.orientation = "isometric";
  map.width = width;
  map.height = height;
  map.tileWidth = 2 * side;
  map.tileHeight = side;
  // The layers are counted before they are moved into the map below; afterwards the parameter can
  // no longer be relied on for its size. Size plus one is a free id as long as the layers are
  // numbered from 1 without gaps.
  map.nextLayerId = static_cast<int>(layers.size()) + 1;
  map.tilesets.push_back(tiled::MapTileset{1, tilesetFile, {}});
  map.layers = std::move(layers);
  return map;
}

tiled::Map DescribeSampleMap(const SampleMap& map, int side, const std::string& tilesetFile) {
  tiled::Layer floors = SampleLayer(1, kFloorLayerName, map.Width(), map.Height());
  // Rows are the outer loop because cells are stored row by row: a map 3 wide puts (0,1) at index
  // 3.
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) floors.cells.push_back(map.GidAt(x, y));
  std::vector<tiled::Layer> layers;
  layers.push_back(std::move(floors));
  return SampleMapOn(tilesetFile, side, map.Width(), map.Height(), std::move(layers));
}

}  // namespace tessaro
