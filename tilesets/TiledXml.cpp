#include "TiledXml.h"

#include "MarkupText.h"
#include "TiledCsv.h"

namespace tessaro {
namespace {

using tiled::XmlAttribute;

std::string Number(long long value) { return std::to_string(value); }

// ` name="value"`, the value escaped.
std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + XmlAttribute(value) + "\"";
}

std::string Attribute(const char* name, long long value) { return Attribute(name, Number(value)); }

std::string TileText(const TiledTile& tile) {
  std::string text = " <tile" + Attribute("id", static_cast<long long>(tile.id)) + ">\n  <properties>\n";
  for (const TiledProperty& property : tile.properties)
    text += "   <property" + Attribute("name", property.name) + Attribute("value", property.value) + "/>\n";
  return text + "  </properties>\n </tile>\n";
}

std::string WangIdText(const std::array<int, 8>& wangId) {
  std::string text;
  for (std::size_t place = 0; place < wangId.size(); ++place) text += (place > 0 ? "," : "") + Number(wangId[place]);
  return text;
}

// The colours before the tiles: the editor numbers the colours as it meets
// them and checks each tile's Wang id against those it has.
std::string WangSetText(const TiledWangSet& set) {
  std::string text = " <wangsets>\n  <wangset" + Attribute("name", set.name) + " type=\"corner\"" +
                     Attribute("tile", static_cast<long long>(set.tile)) + ">\n";
  for (const TiledWangColour& colour : set.colours)
    text += "   <wangcolor" + Attribute("name", colour.name) + Attribute("color", colour.colour) +
            Attribute("tile", static_cast<long long>(colour.tile)) + " probability=\"1\"/>\n";
  for (const TiledWangTile& tile : set.tiles)
    text += "   <wangtile" + Attribute("tileid", static_cast<long long>(tile.tileId)) +
            Attribute("wangid", WangIdText(tile.wangId)) + "/>\n";
  return text + "  </wangset>\n </wangsets>\n";
}

std::string LayerText(const TiledLayer& layer) {
  return " <layer" + Attribute("id", layer.id) + Attribute("name", layer.name) + Attribute("width", layer.width) +
         Attribute("height", layer.height) + ">\n  <data encoding=\"csv\">\n" + CsvCells(layer) + "</data>\n </layer>\n";
}

}  // namespace

std::string TilesetXml(const TiledTileset& tileset) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<tileset" + Attribute("version", kTiledFormatVersion) + Attribute("name", tileset.name) +
          Attribute("tilewidth", tileset.tileWidth) + Attribute("tileheight", tileset.tileHeight) +
          Attribute("spacing", tileset.spacing) + Attribute("margin", tileset.margin) +
          Attribute("tilecount", static_cast<long long>(tileset.tileCount)) + Attribute("columns", tileset.columns) +
          ">\n";
  text += " <grid orientation=\"isometric\"" + Attribute("width", tileset.gridWidth) +
          Attribute("height", tileset.gridHeight) + "/>\n";
  text += " <image" + Attribute("source", tileset.image) + Attribute("width", tileset.imageWidth) +
          Attribute("height", tileset.imageHeight) + "/>\n";
  for (const TiledTile& tile : tileset.tiles) text += TileText(tile);
  if (tileset.wangSet) text += WangSetText(*tileset.wangSet);
  return text + "</tileset>\n";
}

std::string MapXml(const TiledMap& map) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<map" + Attribute("version", kTiledFormatVersion) +
          " orientation=\"isometric\" renderorder=\"right-down\"" + Attribute("width", map.width) +
          Attribute("height", map.height) + Attribute("tilewidth", map.tileWidth) +
          Attribute("tileheight", map.tileHeight) + " infinite=\"0\"" + Attribute("nextlayerid", map.NextLayerId()) +
          " nextobjectid=\"1\">\n";
  text += " <tileset firstgid=\"1\"" + Attribute("source", map.tileset) + "/>\n";
  for (const TiledLayer& layer : map.layers) text += LayerText(layer);
  return text + "</map>\n";
}

}  // namespace tessaro
