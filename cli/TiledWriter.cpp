#include "TiledWriter.h"

#include <string_view>

#include "MarkupText.h"

namespace tessaro {
namespace {

// The format version of the files written: the editor release whose
// reference they follow. Older releases open them as well, warning only.
constexpr std::string_view kFormatVersion = "1.8";
constexpr std::string_view kLayerName = "floors";

std::string Number(long long value) { return std::to_string(value); }

struct Property {
  std::string_view name;
  std::string value;
};

// The properties of tile `index`: the texture it shows and which of its two
// tiles it is.
std::vector<Property> PropertiesOf(const TilesetDescription& tileset, std::size_t index) {
  const TextureTiles& texture = (*tileset.textures)[index / 2];
  std::vector<Property> properties{{"source", texture.source}, {"orientation", index % 2 == 0 ? "rf" : "lf"}};
  if (!texture.cell.empty()) properties.push_back({"cell", texture.cell});
  return properties;
}

// The map's cells row by row, comma-separated, as the layer data holds them.
std::string CellList(const SampleMap& map, std::string_view rowEnd) {
  std::string text;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      text += Number(map.GidAt(x, y));
      if (x + 1 < map.Width()) text += ',';
    }
    if (y + 1 < map.Height()) text += ',';
    text += rowEnd;
  }
  return text;
}

std::string XmlTile(const TilesetDescription& tileset, std::size_t index) {
  std::string text = " <tile id=\"" + Number(static_cast<long long>(index)) + "\">\n  <properties>\n";
  for (const Property& property : PropertiesOf(tileset, index))
    text += "   <property name=\"" + std::string(property.name) + "\" value=\"" + XmlAttribute(property.value) + "\"/>\n";
  return text + "  </properties>\n </tile>\n";
}

std::string JsonTile(const TilesetDescription& tileset, std::size_t index) {
  std::string text = "  {\"id\":" + Number(static_cast<long long>(index)) + ", \"properties\":[";
  const std::vector<Property> properties = PropertiesOf(tileset, index);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    if (i > 0) text += ", ";
    text += "{\"name\":\"" + std::string(properties[i].name) + "\", \"type\":\"string\", \"value\":" +
            JsonString(properties[i].value) + "}";
  }
  return text + "]}";
}

}  // namespace

std::string SiblingReference(const std::string& fileName) {
  return fileName.find(':') == std::string::npos ? fileName : "./" + fileName;
}

std::string TsxText(const TilesetDescription& tileset) {
  const AtlasLayout& atlas = tileset.atlas;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<tileset version=\"" + std::string(kFormatVersion) + "\" name=\"" + XmlAttribute(tileset.name) +
          "\" tilewidth=\"" + Number(atlas.tileWidth) + "\" tileheight=\"" + Number(atlas.tileHeight) +
          "\" spacing=\"" + Number(atlas.spacing) + "\" margin=\"" + Number(atlas.margin) + "\" tilecount=\"" +
          Number(static_cast<long long>(atlas.tileCount)) + "\" columns=\"" + Number(atlas.columns) + "\">\n";
  text += " <grid orientation=\"isometric\" width=\"" + Number(2 * tileset.side) + "\" height=\"" +
          Number(tileset.side) + "\"/>\n";
  text += " <image source=\"" + XmlAttribute(SiblingReference(tileset.imageFile)) + "\" width=\"" +
          Number(atlas.Width()) + "\" height=\"" + Number(atlas.Height()) + "\"/>\n";
  for (std::size_t index = 0; index < atlas.tileCount; ++index) text += XmlTile(tileset, index);
  return text + "</tileset>\n";
}

std::string TmxText(const MapDescription& map) {
  const SampleMap& cells = *map.map;
  const std::string width = Number(cells.Width()), height = Number(cells.Height());
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<map version=\"" + std::string(kFormatVersion) +
          "\" orientation=\"isometric\" renderorder=\"right-down\" width=\"" + width + "\" height=\"" + height +
          "\" tilewidth=\"" + Number(2 * map.side) + "\" tileheight=\"" + Number(map.side) +
          "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
  text += " <tileset firstgid=\"1\" source=\"" + XmlAttribute(SiblingReference(map.tilesetFile)) + "\"/>\n";
  text += " <layer id=\"1\" name=\"" + std::string(kLayerName) + "\" width=\"" + width + "\" height=\"" + height +
          "\">\n  <data encoding=\"csv\">\n";
  text += CellList(cells, "\n");
  return text + "</data>\n </layer>\n</map>\n";
}

std::string TsjText(const TilesetDescription& tileset) {
  const AtlasLayout& atlas = tileset.atlas;
  std::string text = "{\"type\":\"tileset\", \"version\":\"" + std::string(kFormatVersion) +
                     "\",\n \"name\":" + JsonString(tileset.name) + ",\n";
  text += " \"tilewidth\":" + Number(atlas.tileWidth) + ", \"tileheight\":" + Number(atlas.tileHeight) +
          ", \"spacing\":" + Number(atlas.spacing) + ", \"margin\":" + Number(atlas.margin) +
          ", \"tilecount\":" + Number(static_cast<long long>(atlas.tileCount)) +
          ", \"columns\":" + Number(atlas.columns) + ",\n";
  text += " \"grid\":{\"orientation\":\"isometric\", \"width\":" + Number(2 * tileset.side) +
          ", \"height\":" + Number(tileset.side) + "},\n";
  text += " \"image\":" + JsonString(SiblingReference(tileset.imageFile)) + ", \"imagewidth\":" +
          Number(atlas.Width()) + ", \"imageheight\":" + Number(atlas.Height()) + ",\n \"tiles\":[\n";
  for (std::size_t index = 0; index < atlas.tileCount; ++index)
    text += JsonTile(tileset, index) + (index + 1 < atlas.tileCount ? ",\n" : "\n");
  return text + " ]}\n";
}

std::string TmjText(const MapDescription& map) {
  const SampleMap& cells = *map.map;
  const std::string width = Number(cells.Width()), height = Number(cells.Height());
  std::string text = "{\"type\":\"map\", \"version\":\"" + std::string(kFormatVersion) +
                     "\", \"orientation\":\"isometric\", \"renderorder\":\"right-down\",\n";
  text += " \"width\":" + width + ", \"height\":" + height + ", \"tilewidth\":" + Number(2 * map.side) +
          ", \"tileheight\":" + Number(map.side) + ", \"infinite\":false, \"nextlayerid\":2, \"nextobjectid\":1,\n";
  text += " \"tilesets\":[{\"firstgid\":1, \"source\":" + JsonString(SiblingReference(map.tilesetFile)) + "}],\n";
  text += " \"layers\":[{\"id\":1, \"name\":\"" + std::string(kLayerName) +
          "\", \"type\":\"tilelayer\", \"x\":0, \"y\":0, \"width\":" + width + ", \"height\":" + height +
          ", \"opacity\":1, \"visible\":true,\n  \"data\":[\n";
  text += CellList(cells, "\n");
  return text + "]}]}\n";
}

}  // namespace tessaro
