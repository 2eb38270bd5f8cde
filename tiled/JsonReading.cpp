// The JSON form (TMJ and TSJ) read into the model, member by member as the
// format's reference names them.
#include <cmath>
#include <cstdint>
#include <string>

#include "FieldReading.h"
#include "FileReferences.h"
#include "ImageError.h"
#include "JsonParsing.h"
#include "LayerData.h"
#include "NumberText.h"
#include "TiledLimits.h"
#include "TiledMessages.h"
#include "TiledReading.h"

namespace tessaro::tiled {
namespace {

[[noreturn]] void Invalid(const char* element, const char* member, const JsonValue& value) {
  throw ImageError(messages::TiledValueInvalid(element, member, ShownJson(value)));
}

// For callers that hold the result of Find: a null pointer, which stands for an absent member or a
// JSON null, is reported as missing rather than as a wrong value.
[[noreturn]] void Invalid(const char* element, const char* member, const JsonValue* value) {
  if (value == nullptr) throw ImageError(messages::TiledValueMissing(element, member));
  Invalid(element, member, *value);
}

// A Wang id as a message shows it: "0,1,0,1,0,1,0,3".
std::string WangIdText(const JsonValue& places) {
  std::string text;
  // ShownJson never descends into a place that is itself an array or object, so even a malformed
  // id stays short. The caller has checked the number of places by then.
  for (const JsonValue& place : places) text += (text.empty() ? "" : ",") + ShownJson(place);
  return text;
}

// An object of the file and what the messages call it ("map", "layer"),
// its members as the shared reading of fields asks for them
// (FieldReading.h). A member that is null is absent.
struct Element {
  // Refers into the parsed document and owns nothing, so an Element must not outlive the document.
  // ReadTiledJson keeps the document alive for the whole read.
  const JsonValue& value;
  const char* name;

  const JsonValue* Find(const char* member) const {
    const auto found = value.find(member);
    // Treating null as absent here gives all the typed getters below the same rule: they return
    // nullopt, and the field's default or its required check takes over.
    return found == value.end() || found->is_null() ? nullptr : &*found;
  }

  std::optional<std::string> Text(const char* member) const {
    const JsonValue* found = Find(member);
    if (found == nullptr) return std::nullopt;
    if (!found->is_string()) Invalid(member);
    return found->get<std::string>();
  }

  std::optional<long long> Whole(const char* member) const {
    const JsonValue* found = Find(member);
    if (found == nullptr) return std::nullopt;
    // The parser holds non-negative whole numbers as unsigned and negative ones as signed. The
    // unsigned case comes first because is_number_integer is true for both.
    if (found->is_number_unsigned()) {
      // Without this check 9223372036854775808, one above INT64_MAX, would turn negative in the
      // cast and could then slip into a field's range.
      if (found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) Invalid(member);
      return static_cast<long long>(found->get<std::uint64_t>());
    }
    // A number written with a fraction or exponent is a float to the parser, so 3.0 is refused
    // where 3 is taken.
    if (!found->is_number_integer()) Invalid(member);
    return found->get<long long>();
  }

  std::optional<double> Real(const char* member) const {
    const JsonValue* found = Find(member);
    if (found == nullptr) return std::nullopt;
    // Whole numbers count as numbers too, so both 3 and 3.0 are taken.
    if (!found->is_number() || !std::isfinite(found->get<double>())) Invalid(member);
    return found->get<double>();
  }

  std::optional<bool> Flag(const char* member) const {
    const JsonValue* found = Find(member);
    if (found == nullptr) return std::nullopt;
    if (!found->is_boolean()) Invalid(member);
    return found->get<bool>();
  }

  // Looks the member up again to quote its value. The namespace is spelled out because this
  // method's name hides the free functions.
  [[noreturn]] void Invalid(const char* member) const { tiled::Invalid(name, member, Find(member)); }
  [[noreturn]] void Missing(const char* member) const {
    throw ImageError(messages::TiledValueMissing(name, member));
  }

  // A reference to a file: a name the system will read as it is written.
  std::string Reference(const char* member) const {
    // An absent reference comes back empty, which the callers take to mean that there is no such
    // file.
    std::string reference = Read(*this, TextField{member});
    if (HoldsControlCharacter(reference)) throw ImageError(messages::TiledReferenceNotAName(name, member, reference));
    return reference;
  }
};

const JsonValue* Find(const Element& element, const char* member) { return element.Find(member); }

std::string Text(const Element& element, const char* member, const std::string& otherwise = {}) {
  return Read(element, TextField{member}, otherwise);
}

// The members of an array member, each an object; none when it is absent.
std::vector<Element> Objects(const Element& element, const char* member, const char* itemName) {
  // The elements point at items inside the document and copy none of them. One item that is not an
  // object refuses the whole list, and the message quotes that item rather than the array.
  std::vector<Element> items;
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return items;
  if (!found->is_array()) Invalid(element.name, member, *found);
  for (const JsonValue& item : *found) {
    if (!item.is_object()) Invalid(element.name, member, item);
    items.push_back(Element{item, itemName});
  }
  return items;
}

// Nullopt means absent, which callers skip; a member of another kind throws. The result is named
// by `name`, while an error about the member itself names the element that holds it.
std::optional<Element> Object(const Element& element, const char* member, const char* name) {
  const JsonValue* found = Find(element, member);
  if (found == nullptr) return std::nullopt;
  if (!found->is_object()) Invalid(element.name, member, *found);
  return Element{*found, name};
}

// A class property's members carry no types of their own in this form:
// they are told from their values, as the editor tells a value it has no
// type for.
Property MemberOf(const std::string& name, const JsonValue& value, int depth) {
  // Class values nest through this function's own recursion, so the depth is checked before
  // anything else. ReadProperty passes 1 for the members of a class property, which is itself
  // level 0.
  if (depth >= kMaxNesting) throw ImageError(messages::NestedTooDeeply(kMaxNesting));
  // "string" is the type a value keeps when no branch below claims it; a null therefore becomes a
  // string with no text.
  Property member{name, "string", {}, {}, {}};
  if (value.is_boolean()) {
    member.type = "bool";
    member.value = value.get<bool>() ? "true" : "false";
  } else if (value.is_number_integer()) {
    // Must be tested before is_number, which is true for whole numbers as well: 3 becomes an int,
    // 3.0 a float.
    member.type = "int";
    member.value = value.dump();
  } else if (value.is_number()) {
    member.type = "float";
    member.value = NumberText(value.get<double>());
  } else if (value.is_object()) {
    member.type = "class";
    // The library's object type sorts its keys, so the members come out in key order, not in the
    // order of the file.
    for (const auto& [key, inner] : value.items()) member.members.push_back(MemberOf(key, inner, depth + 1));
  } else if (value.is_string()) {
    member.value = value.get<std::string>();
  }
  return member;
}

Property ReadProperty(const Element& element) {
  Property property{Text(element, "name"), Text(element, "type", "string"), Text(element, "propertytype"), {}, {}};
  const JsonValue* value = Find(element, "value");
  // A property without a value keeps its name and type and has an empty value.
  if (value == nullptr) return property;
  if (property.type == "class") {
    if (!value->is_object()) element.Invalid("value");
    // Starts at depth 1, since the property itself is the outermost level.
    for (const auto& [key, inner] : value->items()) property.members.push_back(MemberOf(key, inner, 1));
    return property;
  }
  // Refused before MemberOf sees it, so the call below never recurses.
  if (value->is_array() || value->is_object()) element.Invalid("value");
  // Borrows just the text MemberOf makes of the value and drops the type it guesses: the type the
  // file declares stands. A "float" property with the value 3 stays a float and holds the text
  // "3".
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
  for (const Element& point : Objects(object, member, "point"))
    points.push_back(Point{Read(point, fields::kX), Read(point, fields::kY)});
  return points;
}

// Reads one file. The cell budget and the infinite flag carry over from one layer to the next, so
// a second file needs a reader of its own.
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

  // Shared by all layers and chunks of the map, so that their cells are counted together and not
  // one layer at a time.
  CellBudget budget_;
  // Set by ReadMap before any layer is read; ReadTileLayer chooses between "data" and "chunks" by
  // it.
  bool infinite_ = false;
};

Map JsonReader::ReadMap(const Element& element) {
  Map map;
  ReadMapFields(element, map);
  // Must precede ReadLayers: with the flag still false, the layers of an infinite map would be
  // asked for a "data" member instead of their chunks.
  infinite_ = map.infinite;
  map.properties = ReadProperties(element);
  for (const Element& tileset : Objects(element, "tilesets", "tileset")) map.tilesets.push_back(ReadMapTileset(tileset));
  ReadLayers(element, map.layers, 0);
  return map;
}

MapTileset JsonReader::ReadMapTileset(const Element& element) {
  MapTileset tileset;
  tileset.firstGid = ReadUnsigned(element, fields::kFirstGid);
  tileset.source = element.Reference(fields::kSource.name);
  // Without a source the tileset is embedded, its members beside "firstgid" in the same object.
  // With a source, nothing else of the element is read and the tileset stays as the model makes
  // it.
  if (tileset.source.empty()) tileset.tileset = ReadTileset(element);
  return tileset;
}

// Serves both a tileset embedded in a map and a tileset file's root, since both hold the same
// members.
Tileset JsonReader::ReadTileset(const Element& element) {
  Tileset tileset;
  ReadTilesetFields(element, tileset);
  if (const auto offset = Object(element, "tileoffset", "tileoffset")) ReadTileOffset(*offset, tileset);
  if (const auto grid = Object(element, "grid", "grid")) tileset.grid = ReadGrid(*grid);
  const std::string image = element.Reference("image");
  // The picture's size and transparent colour are read just when there is a picture, so without
  // one those members are not even checked.
  if (!image.empty()) {
    std::string transparent = Text(element, "transparentcolor");
    // The model gets the colour without its mark: "#ff00ff" and "ff00ff" both become "ff00ff".
    if (transparent.starts_with('#')) transparent.erase(0, 1);
    // The picture's size is the tileset's own, named for it.
    tileset.image = TilesetImage{image, ReadInt(element, Renamed(fields::kImageWidth, "imagewidth")),
                                 ReadInt(element, Renamed(fields::kImageHeight, "imageheight")), transparent};
  }
  tileset.properties = ReadProperties(element);
  for (const Element& tile : Objects(element, "tiles", "tile")) tileset.tiles.push_back(ReadTile(tile));
  for (const Element& set : Objects(element, "wangsets", "wangset")) tileset.wangSets.push_back(ReadWangSet(set));
  if (const auto transformations = Object(element, "transformations", "transformations"))
    tileset.transformations = ReadTransformations(*transformations);
  return tileset;
}

TileInfo JsonReader::ReadTile(const Element& element) {
  TileInfo tile;
  ReadTileFields(element, tile);
  tile.properties = ReadProperties(element);
  for (const Element& frame : Objects(element, "animation", "frame")) tile.animation.push_back(ReadFrame(frame));
  // Just the presence of these two members is recorded, not their contents. An object group
  // without any shapes counts as well.
  tile.hasCollisionShapes = Find(element, "objectgroup") != nullptr;
  tile.hasOwnImage = Find(element, "image") != nullptr;
  return tile;
}

WangSet JsonReader::ReadWangSet(const Element& element) {
  WangSet set;
  ReadWangSetFields(element, set);
  set.properties = ReadProperties(element);
  // The colours must be read before the tiles below, whose ids are checked against the number of
  // colours.
  for (const Element& colour : Objects(element, "colors", "wangcolor")) {
    set.colours.push_back(ReadWangColourFields(colour));
    set.colours.back().properties = ReadProperties(colour);
  }
  for (const Element& tile : Objects(element, "wangtiles", "wangtile")) {
    WangTile wangTile{ReadUnsigned(tile, fields::kWangTile), {}};
    const JsonValue* places = Find(tile, "wangid");
    // The pointer is passed on as it is, so an absent id is reported as missing and one of the
    // wrong kind or length is quoted.
    if (places == nullptr || !places->is_array() || places->size() != WangId::kPlaces) Invalid(tile.name, "wangid", places);
    for (std::size_t place = 0; place < WangId::kPlaces; ++place) {
      // Colour 0 is none; the others number the set's colours from 1.
      const JsonValue& colour = (*places)[place];
      // With 3 colours, 0 to 3 are taken and 4 is refused. Negative numbers and fractions fail the
      // first test, as the parser does not hold them as unsigned. The message shows the whole id,
      // not just the bad place.
      if (!colour.is_number_unsigned() || colour.get<std::uint64_t>() > set.colours.size())
        throw ImageError(messages::TiledValueInvalid("wangtile", "wangid", WangIdText(*places)));
      wangTile.wangId[place] = colour.get<std::uint32_t>();
    }
    set.tiles.push_back(wangTile);
  }
  return set;
}

void JsonReader::ReadLayers(const Element& parent, std::vector<Layer>& layers, int depth) {
  // The map's own layers are level 0 and each group adds one, so the recursion ends at kMaxNesting
  // levels.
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
      // An image layer gets what ReadCommon reads and nothing more.
      ReadCommon(element, image);
      layers.push_back(std::move(image));
    } else if (type == "group") {
      Layer group;
      group.kind = LayerKind::Group;
      ReadCommon(element, group);
      // The group's children fill its own list, in file order, before the group is moved into its
      // parent's.
      ReadLayers(element, group.layers, depth + 1);
      layers.push_back(std::move(group));
    } else {
      // A layer without a type ends up here too, with an empty type to quote.
      Invalid(element.name, "type", JsonValue(type));
    }
  }
}

void JsonReader::ReadCommon(const Element& element, Layer& layer) {
  ReadLayerFields(element, layer);
  layer.properties = ReadProperties(element);
}

Layer JsonReader::ReadTileLayer(const Element& element) {
  Layer layer;
  // Comes first because the calls below use the layer's name in their messages.
  ReadCommon(element, layer);
  ReadTileLayerPlace(element, layer);
  layer.startX = ReadInt(element, fields::kStartX);
  layer.startY = ReadInt(element, fields::kStartY);
  // A layer that names no encoding holds its cells as an array of numbers, the case called "csv"
  // here.
  layer.encoding = LayerEncodingNamed(Text(element, "encoding", "csv"), layer.name);
  // Takes the whole layer, so the encoding has to be set by now.
  layer.compression = LayerCompressionNamed(Text(element, "compression"), layer);
  if (!infinite_) {
    layer.cells = ReadCells(element, layer, layer.width, layer.height);
    return layer;
  }
  // Chunks have a place and size of their own but no encoding: the layer's encoding and
  // compression apply to each of them.
  for (const Element& chunk : Objects(element, "chunks", "chunk")) {
    Chunk read = ReadChunkPlace(chunk);
    read.cells = ReadCells(chunk, layer, read.width, read.height);
    layer.chunks.push_back(std::move(read));
  }
  return layer;
}

std::vector<std::uint32_t> JsonReader::ReadCells(const Element& element, const Layer& layer, int width, int height) {
  // Taken from the budget before the data is looked at, so the vectors below are sized by a count
  // that has already been charged. The data must then hold exactly this many cells.
  const std::size_t count = budget_.Take(width, height);
  const JsonValue* data = Find(element, "data");
  if (layer.encoding == LayerEncoding::Base64) {
    if (data == nullptr || !data->is_string()) Invalid(element.name, "data", data);
    return CellsFromBase64(data->get_ref<const std::string&>(), layer.compression, count, layer.name);
  }
  // The usual case: the parser packs a "data" array as long as it meets nothing but whole numbers
  // from 0 to 0xFFFFFFFF.
  if (data != nullptr && IsPackedCells(*data)) {
    // A layer of 10 by 5 needs 50 cells; 49 or 51 are refused, never padded or cut. The check also
    // keeps the loop below within the packed bytes.
    if (PackedCellCount(*data) != count)
      throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsCells(PackedCellCount(*data), count)));
    std::vector<std::uint32_t> cells(count);
    for (std::size_t cell = 0; cell < count; ++cell) cells[cell] = PackedCell(*data, cell);
    return cells;
  }
  // An array that is not packed held something other than a tile number, and the loop below finds
  // it: in [1,-2,3] the message quotes -2.
  if (data == nullptr || !data->is_array()) Invalid(element.name, "data", data);
  // A wrong length is reported before any wrong cell.
  if (data->size() != count) throw ImageError(messages::BrokenLayerData(layer.name, messages::HoldsCells(data->size(), count)));
  std::vector<std::uint32_t> cells;
  cells.reserve(count);
  for (const JsonValue& cell : *data) {
    // Flip bits fill the top of the 32 bits, so the whole unsigned range is allowed and 4294967296
    // is the first number too large.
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
  layer.colour = Read(element, fields::kColour);
  layer.drawOrder = Read(element, fields::kDrawOrder);
  for (const Element& object : Objects(element, "objects", "object")) layer.objects.push_back(ReadObject(object));
  return layer;
}

MapObject JsonReader::ReadObject(const Element& element) {
  MapObject object;
  ReadObjectFields(element, object);
  object.properties = ReadProperties(element);
  // The first shape that matches wins, in this order. Ellipse and point are flags, so one written
  // as false falls through to the next test; an object that matches none keeps the model's default
  // shape.
  if (Read(element, FlagField{"ellipse", false})) {
    object.shape = ObjectShape::Ellipse;
  } else if (Read(element, FlagField{"point", false})) {
    object.shape = ObjectShape::Point;
  } else if (Find(element, "polygon") != nullptr) {
    // Chosen by presence, so an empty list still makes a polygon, one without points.
    object.shape = ObjectShape::Polygon;
    object.points = PointsOf(element, "polygon");
  } else if (Find(element, "polyline") != nullptr) {
    object.shape = ObjectShape::Polyline;
    object.points = PointsOf(element, "polyline");
  } else if (const auto text = Object(element, "text", "text")) {
    object.shape = ObjectShape::Text;
    object.text.text = Text(*text, "text");
    ReadTextLook(*text, object.text);
  }
  return object;
}

}  // namespace

// Parses the whole text first, within the parser's limits, then picks the reader by the root's
// "type". Errors leave as ImageError, so a caller never gets a half-read file.
TiledFile ReadTiledJson(std::string_view text) {
  const JsonValue document = ParseBoundedJson(text);
  if (!document.is_object())
    throw ImageError(messages::NotAMapOrTileset(document.is_array() ? messages::kJsonArray : messages::kJsonNotAnObject));
  // Called "map" just for reading the type, before it is known which of the two the file is.
  const Element root{document, "map"};
  const std::string type = Text(root, "type");
  JsonReader reader;
  if (type == "map") return TiledFile{Form::Json, reader.ReadMap(root)};
  // Wraps the same document under its proper name, so that messages about its members speak of a
  // tileset.
  if (type == "tileset") return TiledFile{Form::Json, reader.ReadTileset(Element{document, "tileset"})};
  // Also reached when the root has no type at all, as with JSON that has nothing to do with maps.
  throw ImageError(messages::NotAMapOrTileset("\"type\":" + ShownJson(JsonValue(type))));
}

}  // namespace tessaro::tiled
