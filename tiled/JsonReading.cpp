// The JSON form (TMJ and TSJ) read into the model, member by member as the
// format's reference names them.
#include <cmath>
#include <cstdint>
#include <string>

#include "FileReferences.h"
#include "ImageError.h"
#include "JsonParsing.h"
#include "LayerData.h"
#include "Messages.h"
#include "NumberText.h"
#include "TiledLimits.h"
#include "TiledReading.h"

namespace tessaro::tiled {
namespace {

// An object of the file and what the messages call it: "map", "layer".
struct Element {
  const JsonValue& value;
  const char* name;
};

[[noreturn]] void Invalid(const Element& element, const char* member, const JsonValue& value) {
  throw ImageError(messages::TiledValueInvalid(element.name, member, ShownJson(value)));
}

[[noreturn]] void Invalid(const Element& element, const char* member, const JsonValue* value) {
  if (value == nullptr) throw ImageError(messages::TiledValueMissing(element.name, member));
  Invalid(element, member, *value);
}

// A Wang id as a message shows it: "0,1,0,1,0,1,0,3".
std::string WangIdText(const JsonValue& places) {
  std::string text;
  for (const JsonValue& place : places) text += (text.empty() ? "" : ",") + ShownJson(place);
  return text;
}

const JsonValue* Find(const Element& element, const char* member) {
  const auto found = element.value.find(member);
  return found == element.value.end() || found->is_null() ? nullptr : &*found;
}

std::string Text(const Element& element, const char* member, const std::string& otherwise = {}) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return otherwise;
  if (!found->is_string()) Invalid(element, member, *found);
  return found->get<std::string>();
}

// A reference to a file: a name the system will read as it is written.
std::string Reference(const Element& element, const char* member) {
  std::string reference = Text(element, member);
  if (HoldsControlCharacter(reference)) throw ImageError(messages::TiledReferenceNotAName(element.name, member, reference));
  return reference;
}

long long Whole(const Element& element, const char* member, long long otherwise, long long low, long long high) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return otherwise;
  long long value = 0;
  if (found->is_number_unsigned() && found->get<std::uint64_t>() <= static_cast<std::uint64_t>(high))
    value = static_cast<long long>(found->get<std::uint64_t>());
  else if (found->is_number_integer() && !found->is_number_unsigned())
    value = found->get<long long>();
  else
    Invalid(element, member, *found);
  if (value < low || value > high) Invalid(element, member, *found);
  return value;
}

int Int(const Element& element, const char* member, int otherwise, int low, int high) {
  return static_cast<int>(Whole(element, member, otherwise, low, high));
}

int RequiredInt(const Element& element, const char* member, int low, int high) {
  if (Find(element, member) == nullptr) throw ImageError(messages::TiledValueMissing(element.name, member));
  return Int(element, member, 0, low, high);
}

std::uint32_t Unsigned(const Element& element, const char* member, std::uint32_t otherwise = 0) {
  return static_cast<std::uint32_t>(Whole(element, member, otherwise, 0, 0xFFFFFFFFll));
}

double Real(const Element& element, const char* member, double otherwise) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return otherwise;
  if (!found->is_number() || !std::isfinite(found->get<double>())) Invalid(element, member, *found);
  return found->get<double>();
}

bool Flag(const Element& element, const char* member, bool otherwise) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return otherwise;
  if (!found->is_boolean()) Invalid(element, member, *found);
  return found->get<bool>();
}

// The members of an array member, each an object; none when it is absent.
std::vector<Element> Objects(const Element& element, const char* member, const char* itemName) {
  std::vector<Element> items;
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return items;
  if (!found->is_array()) Invalid(element, member, *found);
  for (const JsonValue& item : *found) {
    if (!item.is_object()) Invalid(element, member, item);
    items.push_back(Element{item, itemName});
  }
  return items;
}

std::optional<Element> Object(const Element& element, const char* member, const char* name) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return std::nullopt;
  if (!found->is_object()) Invalid(element, member, *found);
  return Element{*found, name};
}

// A class property's members carry no types of their own in this form:
// they are told from their values, as the editor tells a value it has no
// type for.
Property MemberOf(const std::string& name, const JsonValue& value, int depth) {
  if (depth >= kMaxNesting) throw ImageError(messages::NestedTooDeeply(kMaxNesting));
  Property member{name, "string", {}, {}, {}};
  if (value.is_boolean()) {
    member.type = "bool";
    member.value = value.get<bool>() ? "true" : "false";
  } else if (value.is_number_integer()) {
    member.type = "int";
    member.value = value.dump();
  } else if (value.is_number()) {
    member.type = "float";
    member.value = NumberText(value.get<double>());
  } else if (value.is_object()) {
    member.type = "class";
    for (const auto& [key, inner] : value.items()) member.members.push_back(MemberOf(key, inner, depth + 1));
  } else if (value.is_string()) {
    member.value = value.get<std::string>();
  }
  return member;
}

Property ReadProperty(const Element& element) {
  Property property{Text(element, "name"), Text(element, "type", "string"), Text(element, "propertytype"), {}, {}};
  const JsonValue* value = Find(element, "value");
  if (value == nullptr) return property;
  if (property.type == "class") {
    if (!value->is_object()) Invalid(element, "value", *value);
    for (const auto& [key, inner] : value->items()) property.members.push_back(MemberOf(key, inner, 1));
    return property;
  }
  if (value->is_array() || value->is_object()) Invalid(element, "value", *value);
  property.value = MemberOf(property.name, *value, 0).value;
  return property;
}

Properties ReadProperties(const Element& owner) {
  Properties properties;
  for (const Element& element : Objects(owner, "properties", "property")) properties.push_back(ReadProperty(element));
  return properties;
}

std::vector<Point> PointsOf(const Element& object, const char* member) {
  std::vector<Point> points;
  for (const Element& point : Objects(object, member, "point")) points.push_back(Point{Real(point, "x", 0), Real(point, "y", 0)});
  return points;
}

class JsonReader {
 public:
  Map ReadMap(const Element& element);
  Tileset ReadTileset(const Element& element);

 private:
  MapTileset ReadMapTileset(const Element& element);
  TileInfo ReadTile(const Element& element);
  WangSet ReadWangSet(const Element& element);
  void ReadLayers(const Element& parent, std::vector<Layer>& layers, int depth);
  void ReadCommon(const Element& element, Layer& layer);
  Layer ReadTileLayer(const Element& element);
  std::vector<std::uint32_t> ReadCells(const Element& element, const Layer& layer, int width, int height);
  Layer ReadObjectLayer(const Element& element);
  MapObject ReadObject(const Element& element);

  CellBudget budget_;
  bool infinite_ = false;
};

Map JsonReader::ReadMap(const Element& element) {
  Map map;
  map.orientation = Text(element, "orientation");
  map.renderOrder = Text(element, "renderorder", "right-down");
  map.width = RequiredInt(element, "width", 0, kMaxMapSide);
  map.height = RequiredInt(element, "height", 0, kMaxMapSide);
  map.tileWidth = RequiredInt(element, "tilewidth", 1, kMaxTileSide);
  map.tileHeight = RequiredInt(element, "tileheight", 1, kMaxTileSide);
  map.infinite = Flag(element, "infinite", false);
  infinite_ = map.infinite;
  map.nextLayerId = Int(element, "nextlayerid", 1, 0, INT32_MAX);
  map.nextObjectId = Int(element, "nextobjectid", 1, 0, INT32_MAX);
  map.compressionLevel = Int(element, "compressionlevel", -1, -1, 22);
  map.backgroundColour = Text(element, "backgroundcolor");
  map.type = Text(element, "class");
  map.parallaxOriginX = Real(element, "parallaxoriginx", 0);
  map.parallaxOriginY = Real(element, "parallaxoriginy", 0);
  map.properties = ReadProperties(element);
  for (const Element& tileset : Objects(element, "tilesets", "tileset")) map.tilesets.push_back(ReadMapTileset(tileset));
  ReadLayers(element, map.layers, 0);
  return map;
}

MapTileset JsonReader::ReadMapTileset(const Element& element) {
  MapTileset tileset;
  tileset.firstGid = static_cast<std::uint32_t>(Whole(element, "firstgid", 1, 1, kGidBits));
  tileset.source = Reference(element, "source");
  if (tileset.source.empty()) tileset.tileset = ReadTileset(element);
  return tileset;
}

Tileset JsonReader::ReadTileset(const Element& element) {
  Tileset tileset;
  tileset.name = Text(element, "name");
  tileset.type = Text(element, "class");
  tileset.tileWidth = RequiredInt(element, "tilewidth", 1, kMaxTileSide);
  tileset.tileHeight = RequiredInt(element, "tileheight", 1, kMaxTileSide);
  tileset.spacing = Int(element, "spacing", 0, 0, kMaxTileSide);
  tileset.margin = Int(element, "margin", 0, 0, kMaxTileSide);
  tileset.tileCount = static_cast<std::uint32_t>(Whole(element, "tilecount", 0, 0, kGidBits));
  tileset.columns = Int(element, "columns", 0, 0, kMaxMapSide);
  tileset.objectAlignment = Text(element, "objectalignment");
  tileset.backgroundColour = Text(element, "backgroundcolor");
  if (const auto offset = Object(element, "tileoffset", "tileoffset")) {
    tileset.offsetX = Real(*offset, "x", 0);
    tileset.offsetY = Real(*offset, "y", 0);
  }
  if (const auto grid = Object(element, "grid", "grid"))
    tileset.grid = TilesetGrid{Text(*grid, "orientation", "orthogonal"), Int(*grid, "width", 0, 0, kMaxTileSide),
                               Int(*grid, "height", 0, 0, kMaxTileSide)};
  const std::string image = Reference(element, "image");
  if (!image.empty()) {
    std::string transparent = Text(element, "transparentcolor");
    if (transparent.starts_with('#')) transparent.erase(0, 1);
    tileset.image = TilesetImage{image, Int(element, "imagewidth", 0, 0, INT32_MAX),
                                 Int(element, "imageheight", 0, 0, INT32_MAX), transparent};
  }
  tileset.properties = ReadProperties(element);
  for (const Element& tile : Objects(element, "tiles", "tile")) tileset.tiles.push_back(ReadTile(tile));
  for (const Element& set : Objects(element, "wangsets", "wangset")) tileset.wangSets.push_back(ReadWangSet(set));
  if (const auto transformations = Object(element, "transformations", "transformations"))
    tileset.transformations =
        Transformations{Flag(*transformations, "hflip", false), Flag(*transformations, "vflip", false),
                        Flag(*transformations, "rotate", false), Flag(*transformations, "preferuntransformed", false)};
  return tileset;
}

TileInfo JsonReader::ReadTile(const Element& element) {
  TileInfo tile;
  tile.id = static_cast<std::uint32_t>(Whole(element, "id", 0, 0, kGidBits));
  tile.type = Text(element, "class", Text(element, "type"));
  if (Find(element, "probability") != nullptr) tile.probability = Real(element, "probability", 1);
  tile.properties = ReadProperties(element);
  for (const Element& frame : Objects(element, "animation", "frame"))
    tile.animation.push_back(Frame{static_cast<std::uint32_t>(Whole(frame, "tileid", 0, 0, kGidBits)),
                                   Int(frame, "duration", 0, 0, INT32_MAX)});
  tile.hasCollisionShapes = Find(element, "objectgroup") != nullptr;
  tile.hasOwnImage = Find(element, "image") != nullptr;
  return tile;
}

WangSet JsonReader::ReadWangSet(const Element& element) {
  WangSet set;
  set.name = Text(element, "name");
  set.type = Text(element, "class");
  set.kind = Text(element, "type", "corner");
  set.tile = Whole(element, "tile", -1, -1, kGidBits);
  set.properties = ReadProperties(element);
  for (const Element& colour : Objects(element, "colors", "wangcolor"))
    set.colours.push_back(WangColour{Text(colour, "name"), Text(colour, "class"), Text(colour, "color"),
                                     Whole(colour, "tile", -1, -1, kGidBits), Real(colour, "probability", 1),
                                     ReadProperties(colour)});
  for (const Element& tile : Objects(element, "wangtiles", "wangtile")) {
    WangTile wangTile{static_cast<std::uint32_t>(Whole(tile, "tileid", 0, 0, kGidBits)), {}};
    const JsonValue* places = Find(tile, "wangid");
    if (places == nullptr || !places->is_array() || places->size() != WangId::kPlaces) Invalid(tile, "wangid", places);
    for (std::size_t place = 0; place < WangId::kPlaces; ++place) {
      // Colour 0 is none; the others number the set's colours from 1.
      const JsonValue& colour = (*places)[place];
      if (!colour.is_number_unsigned() || colour.get<std::uint64_t>() > set.colours.size())
        throw ImageError(messages::TiledValueInvalid("wangtile", "wangid", WangIdText(*places)));
      wangTile.wangId[place] = colour.get<std::uint32_t>();
    }
    set.tiles.push_back(wangTile);
  }
  return set;
}

void JsonReader::ReadLayers(const Element& parent, std::vector<Layer>& layers, int depth) {
  if (depth >= kMaxNesting) throw ImageError(messages::NestedTooDeeply(kMaxNesting));
  for (const Element& element : Objects(parent, "layers", "layer")) {
    const std::string type = Text(element, "type");
    if (type == "tilelayer") {
      layers.push_back(ReadTileLayer(element));
    } else if (type == "objectgroup") {
      layers.push_back(ReadObjectLayer(element));
    } else if (type == "imagelayer") {
      Layer image;
      image.kind = LayerKind::Image;
      ReadCommon(element, image);
      layers.push_back(std::move(image));
    } else if (type == "group") {
      Layer group;
      group.kind = LayerKind::Group;
      ReadCommon(element, group);
      ReadLayers(element, group.layers, depth + 1);
      layers.push_back(std::move(group));
    } else {
      Invalid(element, "type", JsonValue(type));
    }
  }
}

void JsonReader::ReadCommon(const Element& element, Layer& layer) {
  layer.id = Int(element, "id", 0, 0, INT32_MAX);
  layer.name = Text(element, "name");
  layer.type = Text(element, "class");
  layer.opacity = Real(element, "opacity", 1);
  layer.visible = Flag(element, "visible", true);
  layer.locked = Flag(element, "locked", false);
  layer.tintColour = Text(element, "tintcolor");
  layer.offsetX = Real(element, "offsetx", 0);
  layer.offsetY = Real(element, "offsety", 0);
  layer.parallaxX = Real(element, "parallaxx", 1);
  layer.parallaxY = Real(element, "parallaxy", 1);
  layer.properties = ReadProperties(element);
}

Layer JsonReader::ReadTileLayer(const Element& element) {
  Layer layer;
  ReadCommon(element, layer);
  layer.x = Int(element, "x", 0, -kMaxMapSide, kMaxMapSide);
  layer.y = Int(element, "y", 0, -kMaxMapSide, kMaxMapSide);
  layer.width = RequiredInt(element, "width", 0, kMaxMapSide);
  layer.height = RequiredInt(element, "height", 0, kMaxMapSide);
  layer.startX = Int(element, "startx", 0, -kMaxMapSide, kMaxMapSide);
  layer.startY = Int(element, "starty", 0, -kMaxMapSide, kMaxMapSide);
  layer.encoding = LayerEncodingNamed(Text(element, "encoding", "csv"), layer.name);
  layer.compression = LayerCompressionNamed(Text(element, "compression"), layer);
  if (!infinite_) {
    layer.cells = ReadCells(element, layer, layer.width, layer.height);
    return layer;
  }
  for (const Element& chunk : Objects(element, "chunks", "chunk")) {
    Chunk read{Int(chunk, "x", 0, -kMaxMapSide, kMaxMapSide), Int(chunk, "y", 0, -kMaxMapSide, kMaxMapSide),
               RequiredInt(chunk, "width", 0, kMaxMapSide), RequiredInt(chunk, "height", 0, kMaxMapSide), {}};
    read.cells = ReadCells(chunk, layer, read.width, read.height);
    layer.chunks.push_back(std::move(read));
  }
  return layer;
}

std::vector<std::uint32_t> JsonReader::ReadCells(const Element& element, const Layer& layer, int width, int height) {
  const std::size_t count = budget_.Take(width, height);
  const JsonValue* data = Find(element, "data");
  if (layer.encoding == LayerEncoding::Base64) {
    if (data == nullptr || !data->is_string()) Invalid(element, "data", data);
    return CellsFromBase64(data->get_ref<const std::string&>(), layer.compression, count, layer.name);
  }
  if (data != nullptr && IsPackedCells(*data)) {
    if (PackedCellCount(*data) != count)
      throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsCells(PackedCellCount(*data), count)));
    std::vector<std::uint32_t> cells(count);
    for (std::size_t cell = 0; cell < count; ++cell) cells[cell] = PackedCell(*data, cell);
    return cells;
  }
  if (data == nullptr || !data->is_array()) Invalid(element, "data", data);
  if (data->size() != count) throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsCells(data->size(), count)));
  std::vector<std::uint32_t> cells;
  cells.reserve(count);
  for (const JsonValue& cell : *data) {
    if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xFFFFFFFFu)
      throw ImageError(messages::BrokenLayerData(layer.name, messages::NotATileNumber(ShownJson(cell))));
    cells.push_back(cell.get<std::uint32_t>());
  }
  return cells;
}

Layer JsonReader::ReadObjectLayer(const Element& element) {
  Layer layer;
  layer.kind = LayerKind::Objects;
  ReadCommon(element, layer);
  layer.colour = Text(element, "color");
  layer.drawOrder = Text(element, "draworder");
  for (const Element& object : Objects(element, "objects", "object")) layer.objects.push_back(ReadObject(object));
  return layer;
}

MapObject JsonReader::ReadObject(const Element& element) {
  MapObject object;
  object.id = Int(element, "id", 0, 0, INT32_MAX);
  object.name = Text(element, "name");
  object.type = Text(element, "class", Text(element, "type"));
  object.x = Real(element, "x", 0);
  object.y = Real(element, "y", 0);
  object.width = Real(element, "width", 0);
  object.height = Real(element, "height", 0);
  object.rotation = Real(element, "rotation", 0);
  object.gid = Unsigned(element, "gid");
  object.visible = Flag(element, "visible", true);
  object.templateFile = Text(element, "template");
  object.properties = ReadProperties(element);
  if (Flag(element, "ellipse", false)) {
    object.shape = ObjectShape::Ellipse;
  } else if (Flag(element, "point", false)) {
    object.shape = ObjectShape::Point;
  } else if (Find(element, "polygon") != nullptr) {
    object.shape = ObjectShape::Polygon;
    object.points = PointsOf(element, "polygon");
  } else if (Find(element, "polyline") != nullptr) {
    object.shape = ObjectShape::Polyline;
    object.points = PointsOf(element, "polyline");
  } else if (const auto text = Object(element, "text", "text")) {
    object.shape = ObjectShape::Text;
    ObjectText& shown = object.text;
    shown.text = Text(*text, "text");
    shown.fontFamily = Text(*text, "fontfamily", shown.fontFamily);
    shown.pixelSize = Int(*text, "pixelsize", shown.pixelSize, 0, INT32_MAX);
    shown.wrap = Flag(*text, "wrap", shown.wrap);
    shown.colour = Text(*text, "color", shown.colour);
    shown.bold = Flag(*text, "bold", shown.bold);
    shown.italic = Flag(*text, "italic", shown.italic);
    shown.underline = Flag(*text, "underline", shown.underline);
    shown.strikeout = Flag(*text, "strikeout", shown.strikeout);
    shown.kerning = Flag(*text, "kerning", shown.kerning);
    shown.horizontalAlignment = Text(*text, "halign", shown.horizontalAlignment);
    shown.verticalAlignment = Text(*text, "valign", shown.verticalAlignment);
  }
  return object;
}

}  // namespace

TiledFile ReadTiledJson(std::string_view text) {
  const JsonValue document = ParseBoundedJson(text);
  if (!document.is_object())
    throw ImageError(messages::NotAMapOrTileset(document.is_array() ? messages::kJsonArray : messages::kJsonNotAnObject));
  const Element root{document, "map"};
  const std::string type = Text(root, "type");
  JsonReader reader;
  if (type == "map") return TiledFile{Form::Json, reader.ReadMap(root)};
  if (type == "tileset") return TiledFile{Form::Json, reader.ReadTileset(Element{document, "tileset"})};
  throw ImageError(messages::NotAMapOrTileset("\"type\":" + ShownJson(JsonValue(type))));
}

}  // namespace tessaro::tiled
