#include "TiledJson.h"

#include "MarkupText.h"
#include "TiledCsv.h"

namespace tessaro {
namespace {

using tiled::JsonString;

std::string Number(long long value) { return std::to_string(value); }

// `"name":value`, the name quoted as JSON requires.
std::string Member(const char* name, const std::string& jsonValue) { return JsonString(name) + ":" + jsonValue; }

std::string Member(const char* name, long long value) { return Member(name, Number(value)); }

std::string Property(const TiledProperty& property) {
  return "{" + Member("name", JsonString(property.name)) + ", " + Member("type", JsonString("string")) + ", " +
         Member("value", JsonString(property.value)) + "}";
}

std::string TileText(const TiledTile& tile) {
  std::string text = "  {" + Member("id", static_cast<long long>(tile.id)) + ", \"properties\":[";
  for (std::size_t i = 0; i < tile.properties.size(); ++i) text += (i > 0 ? ", " : "") + Property(tile.properties[i]);
  return text + "]}";
}

std::string WangColourText(const TiledWangColour& colour) {
  return "{" + Member("name", JsonString(colour.name)) + ", " + Member("color", JsonString(colour.colour)) + ", " +
         Member("tile", static_cast<long long>(colour.tile)) + ", \"probability\":1}";
}

std::string WangTileText(const TiledWangTile& tile) {
  std::string places;
  for (std::size_t place = 0; place < tile.wangId.size(); ++place)
    places += (place > 0 ? "," : "") + Number(tile.wangId[place]);
  return "  {" + Member("tileid", static_cast<long long>(tile.tileId)) + ", \"wangid\":[" + places + "]}";
}

std::string WangSetText(const TiledWangSet& set) {
  std::string text = "[{" + Member("name", JsonString(set.name)) + ", \"type\":\"corner\", " +
                     Member("tile", static_cast<long long>(set.tile)) + ",\n  \"colors\":[";
  for (std::size_t i = 0; i < set.colours.size(); ++i) text += (i > 0 ? ", " : "") + WangColourText(set.colours[i]);
  text += "],\n  \"wangtiles\":[\n";
  for (std::size_t i = 0; i < set.tiles.size(); ++i)
    text += WangTileText(set.tiles[i]) + (i + 1 < set.tiles.size() ? ",\n" : "\n");
  return text + "  ]}]";
}

std::string LayerText(const TiledLayer& layer) {
  return "{" + Member("id", layer.id) + ", " + Member("name", JsonString(layer.name)) +
         ", \"type\":\"tilelayer\", \"x\":0, \"y\":0, " + Member("width", layer.width) + ", " +
         Member("height", layer.height) + ", \"opacity\":1, \"visible\":true,\n  \"data\":[\n" + CsvCells(layer) +
         "]}";
}

}  // namespace

std::string TilesetJson(const TiledTileset& tileset) {
  std::string text = "{\"type\":\"tileset\", " + Member("version", JsonString(kTiledFormatVersion)) + ",\n " +
                     Member("name", JsonString(tileset.name)) + ",\n";
  text += " " + Member("tilewidth", tileset.tileWidth) + ", " + Member("tileheight", tileset.tileHeight) + ", " +
          Member("spacing", tileset.spacing) + ", " + Member("margin", tileset.margin) + ", " +
          Member("tilecount", static_cast<long long>(tileset.tileCount)) + ", " + Member("columns", tileset.columns) +
          ",\n";
  text += " \"grid\":{\"orientation\":\"isometric\", " + Member("width", tileset.gridWidth) + ", " +
          Member("height", tileset.gridHeight) + "},\n";
  text += " " + Member("image", JsonString(tileset.image)) + ", " + Member("imagewidth", tileset.imageWidth) + ", " +
          Member("imageheight", tileset.imageHeight) + ",\n \"tiles\":[\n";
  for (std::size_t i = 0; i < tileset.tiles.size(); ++i)
    text += TileText(tileset.tiles[i]) + (i + 1 < tileset.tiles.size() ? ",\n" : "\n");
  text += " ]";
  if (tileset.wangSet) text += ",\n \"wangsets\":" + WangSetText(*tileset.wangSet);
  return text + "}\n";
}

std::string MapJson(const TiledMap& map) {
  std::string text = "{\"type\":\"map\", " + Member("version", JsonString(kTiledFormatVersion)) +
                     ", \"orientation\":\"isometric\", \"renderorder\":\"right-down\",\n";
  text += " " + Member("width", map.width) + ", " + Member("height", map.height) + ", " +
          Member("tilewidth", map.tileWidth) + ", " + Member("tileheight", map.tileHeight) +
          ", \"infinite\":false, " + Member("nextlayerid", map.NextLayerId()) + ", \"nextobjectid\":1,\n";
  text += " \"tilesets\":[{\"firstgid\":1, " + Member("source", JsonString(map.tileset)) + "}],\n";
  text += " \"layers\":[";
  for (std::size_t i = 0; i < map.layers.size(); ++i) text += (i > 0 ? ", " : "") + LayerText(map.layers[i]);
  return text + "]}\n";
}

}  // namespace tessaro
