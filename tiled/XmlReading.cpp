// The XML form (TMX and TSX) read into the model, element by element as the
// format's reference lays them out.
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "FieldReading.h"
#include "FileReferences.h"
#include "ImageError.h"
#include "LayerData.h"
#include "NumberText.h"
#include "TiledLimits.h"
#include "TiledMessages.h"
#include "TiledReading.h"
#include "XmlCharacters.h"

namespace tessaro::tiled {
namespace {

using pugi::xml_attribute;
using pugi::xml_node;

// An element's attributes as the shared reading of fields asks for them
// (FieldReading.h).
class XmlFields {
 public:
  explicit XmlFields(const xml_node& element) : element_(element) {}

  // Absent and empty differ here: no attribute gives nothing, an attribute with empty text gives
  // an empty string. The text is copied, so it outlives the document.
  std::optional<std::string> Text(const char* name) const {
    const xml_attribute found = element_.attribute(name);
    return found ? std::optional<std::string>(found.value()) : std::nullopt;
  }

  // The number must fill the whole attribute: for "12px" from_chars stops at the "p", short of the
  // end, and the value is refused. Empty text, a leading space and a number too big for long long
  // are refused as well.
  std::optional<long long> Whole(const char* name) const {
    const xml_attribute found = element_.attribute(name);
    if (!found) return std::nullopt;
    const std::string_view text = found.value();
    long long value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) Invalid(name);
    return value;
  }

  std::optional<double> Real(const char* name) const {
    const xml_attribute found = element_.attribute(name);
    if (!found) return std::nullopt;
    const std::string_view text = found.value();
    double value = 0;
    const auto [stop, error] = RealFromChars(text.data(), text.data() + text.size(), value);
    // Besides trailing characters, an infinity or NaN is refused here, so a value handed out is
    // finite.
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) Invalid(name);
    return value;
  }

  std::optional<bool> Flag(const char* name) const {
    const xml_attribute found = element_.attribute(name);
    if (!found) return std::nullopt;
    const std::string_view text = found.value();
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    Invalid(name);
  }

  [[noreturn]] void Invalid(const char* name) const {
    throw ImageError(messages::TiledValueInvalid(element_.name(), name, element_.attribute(name).value()));
  }

  [[noreturn]] void Missing(const char* name) const {
    throw ImageError(messages::TiledValueMissing(element_.name(), name));
  }

  // A reference to a file: a name the system will read as it is written.
  std::string Reference(const char* name) const {
    std::string reference = Read(*this, TextField{name});
    // The scan of the whole text lets "&#10;" through, as XML allows a line feed, and pugixml
    // expands it in the attribute's value. A name can hold a control character that way, and it is
    // caught here.
    if (HoldsControlCharacter(reference))
      throw ImageError(messages::TiledReferenceNotAName(element_.name(), name, reference));
    return reference;
  }

 private:
  xml_node element_;
};

std::string Text(const xml_node& element, const char* attribute, const std::string& otherwise = {}) {
  return Read(XmlFields(element), TextField{attribute}, otherwise);
}

// A layer's or chunk's CSV or base64: the one text of its element.
std::string_view OneText(const xml_node& data, const std::string& layer) {
  std::string_view text;
  int texts = 0;
  for (const xml_node& child : data.children()) {
    if (child.type() == pugi::node_element) throw ImageError(messages::TiledDataNotOneText(layer));
    if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
    // Text split by a CDATA section or a comment arrives as several nodes; keeping just one would
    // lose cells, so a second is refused. No text at all leaves the view empty for the decoder to
    // judge.
    if (++texts > 1) throw ImageError(messages::TiledDataNotOneText(layer));
    text = child.value();
  }
  return text;
}

// The first element, in document order, that has one attribute twice. The
// walk goes from node to node without recursing, however deep they nest.
void RefuseDuplicateAttributes(const xml_node& root) {
  std::vector<std::string_view> names;
  for (xml_node node = root; node;) {
    names.clear();
    for (const xml_attribute& attribute : node.attributes()) names.emplace_back(attribute.name());
    // Sorting brings equal names side by side: id, name, id becomes id, id, name, and
    // adjacent_find sees the pair.
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
      throw ImageError(messages::TiledXmlDuplicateAttribute(node.name(), std::string(*twice)));
    // Children come first, then the next sibling; a node with neither climbs to the nearest
    // ancestor that has one. Reaching the root on the way up ends the walk, so the root's own
    // siblings are not visited.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

std::vector<Point> PointsOf(const xml_node& element) {
  // "x,y x,y ...", as polygons and polylines list their points.
  const std::string_view text = element.attribute("points").value();
  // Each turn of the loop reads one pair: "0,0 16,-8" gives (0, 0) and (16, -8). An absent or
  // blank attribute gives no points.
  std::vector<Point> points;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) break;
    Point point;
    const char* end = text.data() + text.size();
    auto parsed = RealFromChars(text.data() + at, end, point.x);
    if (parsed.ec != std::errc() || parsed.ptr == end || *parsed.ptr != ',') XmlFields(element).Invalid("points");
    parsed = RealFromChars(parsed.ptr + 1, end, point.y);
    if (parsed.ec != std::errc() || !std::isfinite(point.x) || !std::isfinite(point.y)) XmlFields(element).Invalid("points");
    points.push_back(point);
    // The next turn goes on right behind y, so in "1,2;3,4" it meets the semicolon, finds no
    // number and refuses the attribute.
    at = static_cast<std::size_t>(parsed.ptr - text.data());
  }
  return points;
}

// Builds the model from the elements of one file. ReadMap or ReadTileset is the entry, and the
// other readers follow the element tree down from there. The cell budget, which all layers and
// chunks draw on together, and the infinite flag last as long as the reader, so each file gets a
// new one.
class XmlReader {
 public:
  Map ReadMap(const xml_node& element);
  Tileset ReadTileset(const xml_node& element);

 private:
  Properties ReadProperties(const xml_node& owner, int depth = 0);
  Property ReadProperty(const xml_node& element, int depth);
  MapTileset ReadMapTileset(const xml_node& element);
  TileInfo ReadTile(const xml_node& element);
  WangSet ReadWangSet(const xml_node& element);
  void ReadLayers(const xml_node& parent, std::vector<Layer>& layers, int depth);
  void ReadCommon(const xml_node& element, Layer& layer);
  Layer ReadTileLayer(const xml_node& element);
  std::vector<std::uint32_t> ReadCells(const xml_node& data, const Layer& layer, int width, int height);
  Layer ReadObjectLayer(const xml_node& element);
  MapObject ReadObject(const xml_node& element);

  CellBudget budget_;
  bool infinite_ = false;
};

Properties XmlReader::ReadProperties(const xml_node& owner, int depth) {
  Properties properties;
  for (const xml_node& element : owner.child("properties").children("property"))
    properties.push_back(ReadProperty(element, depth));
  return properties;
}

Property XmlReader::ReadProperty(const xml_node& element, int depth) {
  // A class property's members bring ReadProperties back here one depth further, and this bounds
  // that recursion. The outermost properties are at depth 0, so kMaxNesting levels are allowed.
  if (depth >= kMaxNesting) throw ImageError(messages::NestedTooDeeply(kMaxNesting));
  Property property{Text(element, "name"), Text(element, "type", "string"), Text(element, "propertytype"), {}, {}};
  if (property.type == "class") {
    property.members = ReadProperties(element, depth + 1);
  } else {
    // A string of several lines is the element's text instead.
    property.value = element.attribute("value") ? Text(element, "value") : std::string(element.child_value());
  }
  return property;
}

Map XmlReader::ReadMap(const xml_node& element) {
  Map map;
  ReadMapFields(XmlFields(element), map);
  // Must come before ReadLayers: ReadTileLayer looks here to choose between one run of cells and
  // chunks, and would read an infinite map as a finite one otherwise.
  infinite_ = map.infinite;
  map.properties = ReadProperties(element);
  for (const xml_node& tileset : element.children("tileset")) map.tilesets.push_back(ReadMapTileset(tileset));
  ReadLayers(element, map.layers, 0);
  return map;
}

MapTileset XmlReader::ReadMapTileset(const xml_node& element) {
  MapTileset tileset;
  tileset.firstGid = ReadUnsigned(XmlFields(element), fields::kFirstGid);
  tileset.source = XmlFields(element).Reference(fields::kSource.name);
  // Without a source the tileset is embedded: its fields and children sit in this same element,
  // next to the first id.
  if (tileset.source.empty()) tileset.tileset = ReadTileset(element);
  return tileset;
}

Tileset XmlReader::ReadTileset(const xml_node& element) {
  Tileset tileset;
  ReadTilesetFields(XmlFields(element), tileset);
  // A missing child is a null node, which converts to false: the offsets then stay 0, and the
  // optional parts tested below stay empty.
  if (const xml_node offset = element.child("tileoffset")) ReadTileOffset(XmlFields(offset), tileset);
  if (const xml_node grid = element.child("grid")) tileset.grid = ReadGrid(XmlFields(grid));
  if (const xml_node image = element.child("image")) {
    const XmlFields attributes(image);
    tileset.image = TilesetImage{attributes.Reference(fields::kSource.name), ReadInt(attributes, fields::kImageWidth),
                                 ReadInt(attributes, fields::kImageHeight), Text(image, "trans")};
  }
  tileset.properties = ReadProperties(element);
  for (const xml_node& tile : element.children("tile")) tileset.tiles.push_back(ReadTile(tile));
  for (const xml_node& set : element.child("wangsets").children("wangset")) tileset.wangSets.push_back(ReadWangSet(set));
  if (const xml_node transformations = element.child("transformations"))
    tileset.transformations = ReadTransformations(XmlFields(transformations));
  return tileset;
}

TileInfo XmlReader::ReadTile(const xml_node& element) {
  TileInfo tile;
  ReadTileFields(XmlFields(element), tile);
  tile.properties = ReadProperties(element);
  for (const xml_node& frame : element.child("animation").children("frame"))
    tile.animation.push_back(ReadFrame(XmlFields(frame)));
  tile.hasCollisionShapes = static_cast<bool>(element.child("objectgroup"));
  tile.hasOwnImage = static_cast<bool>(element.child("image"));
  return tile;
}

WangSet XmlReader::ReadWangSet(const xml_node& element) {
  WangSet set;
  ReadWangSetFields(XmlFields(element), set);
  set.properties = ReadProperties(element);
  // Colours are read first, wherever they stand in the element, since the tiles below are checked
  // against how many there are.
  for (const xml_node& colour : element.children("wangcolor")) {
    set.colours.push_back(ReadWangColourFields(XmlFields(colour)));
    set.colours.back().properties = ReadProperties(colour);
  }
  for (const xml_node& tile : element.children("wangtile")) {
    WangTile wangTile{ReadUnsigned(XmlFields(tile), fields::kWangTile), {}};
    // "0,1,0,1,0,1,0,1": the colour at each of the eight places.
    const std::string_view text = tile.attribute("wangid").value();
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t place = 0; place < WangId::kPlaces; ++place) {
      // from_chars on an unsigned number takes no sign or space and refuses what exceeds 32 bits.
      // With two colours in the set, a 3 parses but is refused by the count.
      const auto parsed = std::from_chars(at, end, wangTile.wangId[place]);
      // The first seven numbers need a comma behind them and the eighth must end the text, so
      // seven or nine numbers are refused alike.
      const bool last = place + 1 == WangId::kPlaces;
      // Colour 0 is none; the others number the set's colours from 1.
      if (parsed.ec != std::errc() || wangTile.wangId[place] > set.colours.size() ||
          (last ? parsed.ptr != end : parsed.ptr == end || *parsed.ptr != ','))
        XmlFields(tile).Invalid("wangid");
      at = parsed.ptr + 1;
    }
    set.tiles.push_back(wangTile);
  }
  return set;
}

void XmlReader::ReadLayers(const xml_node& parent, std::vector<Layer>& layers, int depth) {
  // Checked on entry, so a group at the limit is refused even when it is empty: the map's own
  // layers are at depth 0, and at most kMaxNesting - 1 groups may lie inside one another.
  if (depth >= kMaxNesting) throw ImageError(messages::NestedTooDeeply(kMaxNesting));
  // Walks all children, not one element name at a time, so that the four kinds of layer keep the
  // order they have in the file. Other elements, such as properties and tilesets, are passed over
  // here.
  for (const xml_node& element : parent.children()) {
    const std::string_view name = element.name();
    if (name == "layer") {
      layers.push_back(ReadTileLayer(element));
    } else if (name == "objectgroup") {
      layers.push_back(ReadObjectLayer(element));
    } else if (name == "imagelayer") {
      Layer image;
      image.kind = LayerKind::Image;
      ReadCommon(element, image);
      layers.push_back(std::move(image));
    } else if (name == "group") {
      Layer group;
      group.kind = LayerKind::Group;
      ReadCommon(element, group);
      ReadLayers(element, group.layers, depth + 1);
      layers.push_back(std::move(group));
    }
  }
}

void XmlReader::ReadCommon(const xml_node& element, Layer& layer) {
  ReadLayerFields(XmlFields(element), layer);
  layer.properties = ReadProperties(element);
}

Layer XmlReader::ReadTileLayer(const xml_node& element) {
  Layer layer;
  ReadCommon(element, layer);
  ReadTileLayerPlace(XmlFields(element), layer);
  const xml_node data = element.child("data");
  // Without an encoding, each cell is an element of its own.
  layer.encoding = LayerEncodingNamed(Text(data, "encoding"), layer.name, LayerEncoding::XmlTiles);
  layer.compression = LayerCompressionNamed(Text(data, "compression"), layer);
  if (!infinite_) {
    layer.cells = ReadCells(data, layer, layer.width, layer.height);
    return layer;
  }
  // Encoding and compression stand on the data element and hold for all its chunks, so ReadCells
  // takes them from the layer. Each chunk is checked against its own size: 16 by 16 asks for 256
  // cells.
  for (const xml_node& chunk : data.children("chunk")) {
    Chunk read = ReadChunkPlace(XmlFields(chunk));
    read.cells = ReadCells(chunk, layer, read.width, read.height);
    layer.chunks.push_back(std::move(read));
  }
  return layer;
}

std::vector<std::uint32_t> XmlReader::ReadCells(const xml_node& data, const Layer& layer, int width, int height) {
  // Taken before anything is decoded or reserved, so that a huge width and height meet the limit
  // before they cost memory.
  const std::size_t count = budget_.Take(width, height);
  switch (layer.encoding) {
    case LayerEncoding::Csv: return CellsFromCsv(OneText(data, layer.name), count, layer.name);
    case LayerEncoding::Base64: return CellsFromBase64(OneText(data, layer.name), layer.compression, count, layer.name);
    case LayerEncoding::XmlTiles: break;
  }
  std::vector<std::uint32_t> cells;
  cells.reserve(count);
  for (const xml_node& tile : data.children("tile")) {
    // Tested before adding: in a layer of 2 by 2 the fifth tile throws, so the list never grows
    // beyond what was reserved. Too few, say three, show only after the loop.
    if (cells.size() == count) throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsMoreCells(count)));
    cells.push_back(ReadUnsigned(XmlFields(tile), fields::kCell));
  }
  if (cells.size() != count)
    throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsCells(cells.size(), count)));
  return cells;
}

Layer XmlReader::ReadObjectLayer(const xml_node& element) {
  Layer layer;
  layer.kind = LayerKind::Objects;
  ReadCommon(element, layer);
  layer.colour = Read(XmlFields(element), fields::kColour);
  layer.drawOrder = Read(XmlFields(element), fields::kDrawOrder);
  for (const xml_node& object : element.children("object")) layer.objects.push_back(ReadObject(object));
  return layer;
}

MapObject XmlReader::ReadObject(const xml_node& element) {
  MapObject object;
  ReadObjectFields(XmlFields(element), object);
  object.properties = ReadProperties(element);
  // The shape is told by a child element, tested in this order, so the first match wins. With none
  // of them, as for a plain rectangle, the shape keeps its default.
  if (element.child("ellipse")) {
    object.shape = ObjectShape::Ellipse;
  } else if (element.child("point")) {
    object.shape = ObjectShape::Point;
  } else if (const xml_node polygon = element.child("polygon")) {
    object.shape = ObjectShape::Polygon;
    object.points = PointsOf(polygon);
  } else if (const xml_node polyline = element.child("polyline")) {
    object.shape = ObjectShape::Polyline;
    object.points = PointsOf(polyline);
  } else if (const xml_node text = element.child("text")) {
    object.shape = ObjectShape::Text;
    object.text.text = text.child_value();
    ReadTextLook(XmlFields(text), object.text);
  }
  return object;
}

}  // namespace

TiledFile ReadTiledXml(std::string_view text) {
  // Scanned in the raw text, since after parsing a character reference has already been expanded
  // and its place in the file is lost.
  if (const auto forbidden = FirstForbiddenXmlCharacter(text)) throw ImageError(messages::TiledXmlForbiddenCharacter(*forbidden));
  // Owns the text that the nodes and string views point into, so it must last until the model,
  // which copies its strings, is built.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw ImageError(messages::TiledXmlNotWellFormed(static_cast<std::uint64_t>(parsed.offset)));
  const xml_node root = document.document_element();
  // pugixml accepts an attribute given twice and looks up the first, so the second value would be
  // lost unnoticed.
  RefuseDuplicateAttributes(root);
  XmlReader reader;
  if (std::string_view(root.name()) == "map") return TiledFile{Form::Xml, reader.ReadMap(root)};
  if (std::string_view(root.name()) == "tileset") return TiledFile{Form::Xml, reader.ReadTileset(root)};
  throw ImageError(messages::NotAMapOrTileset("<" + std::string(root.name()) + ">"));
}

}  // namespace tessaro::tiled
