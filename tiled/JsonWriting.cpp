// The model printed as TMJ and TSJ, member by member as the format's
// reference names them.
#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "FileReferences.h"
#include "LayerData.h"
#include "MarkupText.h"
#include "NumberText.h"
#include "TiledWriting.h"

namespace tessaro::tiled {
namespace {

// An object's members in order, printed as `{"name":value, ...}`: a few
// members a line, as the editor's users read a file, each line started by
// Line().
class Members {
 public:
  // Adds to the last line, creating the first one on demand so that back() is valid. Only the name
  // is escaped and quoted here: jsonValue goes in as it stands, so the caller must pass finished
  // JSON. Plain text belongs in AddText, which quotes it. A name given twice is printed twice, as
  // nothing looks for duplicates.
  Members& Add(const char* name, const std::string& jsonValue) {
    if (lines_.empty()) lines_.emplace_back();
    lines_.back().push_back(JsonString(name) + ":" + jsonValue);
    return *this;
  }
  Members& AddText(const char* name, const std::string& text) { return Add(name, JsonString(text)); }
  // Returns the same object when it adds nothing, so a chain of calls carries on past a member
  // that was left out.
  Members& AddTextUnlessEmpty(const char* name, const std::string& text) {
    return text.empty() ? *this : AddText(name, text);
  }
  // The three overloads take double, long long and int. An unsigned argument would be ambiguous
  // between them, so callers cast tile ids, gids and counts to long long first.
  Members& AddNumber(const char* name, double value) { return Add(name, NumberText(value)); }
  Members& AddNumber(const char* name, long long value) { return Add(name, std::to_string(value)); }
  Members& AddNumber(const char* name, int value) { return Add(name, std::to_string(value)); }
  // The comparison is exact: with otherwise 1, a value of 1 leaves the member out and 0.999 prints
  // it. A reader has to take a missing member for `otherwise`, so that argument must agree with
  // the format's own default.
  Members& AddNumberUnless(const char* name, double value, double otherwise) {
    return value == otherwise ? *this : AddNumber(name, value);
  }
  Members& AddFlag(const char* name, bool value) { return Add(name, value ? "true" : "false"); }
  Members& AddFlagUnless(const char* name, bool value, bool otherwise) {
    return value == otherwise ? *this : AddFlag(name, value);
  }
  // The members after this go on a line of their own.
  Members& Line() {
    // Opens a new line only if the last one holds something. Calls in a row, or a call followed by
    // optional members that were all left out, therefore leave one empty line that the next member
    // fills.
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    return *this;
  }

  // The lines joined by `lineBreak` (a comma, a line feed and the
  // indentation), the members of a line by ", ".
  std::string Text(const std::string& lineBreak = ", ") const { return OpenText(lineBreak) + "}"; }

  // The text without its closing brace, for members that follow it
  // streamed, each on a line of its own after `lineBreak`.
  std::string OpenText(const std::string& lineBreak) const {
    // With the lines {a, b} and {c} and a lineBreak of ",\n ", the result is `{"a":1, "b":2`, then
    // a comma, a line feed, a space and `"c":3`. The comma between lines comes from lineBreak
    // alone, so a lineBreak without one gives broken JSON.
    std::string text = "{";
    for (std::size_t line = 0; line < lines_.size(); ++line) {
      // Line() can leave an empty line at the end; skipping it before lineBreak is added avoids a
      // trailing comma, which JSON forbids.
      if (lines_[line].empty()) continue;
      if (line > 0) text += lineBreak;
      for (std::size_t i = 0; i < lines_[line].size(); ++i) text += (i > 0 ? ", " : "") + lines_[line][i];
    }
    return text;
  }

 private:
  // Outer entries are printed lines, inner ones finished `"name":value` texts in the order added.
  // Only the last line can be empty, since Line() opens no new one after an empty one.
  std::vector<std::vector<std::string>> lines_;
};

// Items must be finished JSON, as nothing is quoted here. An empty list gives `[]`.
std::string ArrayText(const std::vector<std::string>& items, const std::string& separator = ", ") {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? separator : "") + items[i];
  return text + "]";
}

// A value of the XML form's text as the JSON form types it: a number that
// is none reads as 0, as the editor reads it.
std::string WholeNumberText(const std::string& text) {
  long long value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to take up the whole text: "12" gives 12 and "007" gives 7, while "12px",
  // "1.5", "+5", " 7", an empty text and a value too large for long long all give 0.
  return error == std::errc() && stop == text.data() + text.size() ? std::to_string(value) : "0";
}

std::string RealNumberText(const std::string& text) {
  double value = 0;
  const auto [stop, error] = RealFromChars(text.data(), text.data() + text.size(), value);
  // Same rule as for whole numbers: anything left after the number makes the result 0. Printing
  // the parsed value again through NumberText, not the text itself, keeps spellings that JSON does
  // not allow out of the output.
  return error == std::errc() && stop == text.data() + text.size() ? NumberText(value) : "0";
}

// Turns a property's stored text into a JSON value by its type, calling itself for the members of
// a class. An object reference is printed as a number, like an int.
std::string PropertyValue(const Property& property) {
  if (property.type == "int" || property.type == "object") return WholeNumberText(property.value);
  if (property.type == "float") return RealNumberText(property.value);
  // Only the exact text "true" counts as true; "1" or "True" gives false.
  if (property.type == "bool") return property.value == "true" ? "true" : "false";
  // Every type not handled above, unknown ones included, is printed as a quoted string.
  if (property.type != "class") return JsonString(property.value);
  // By name, as the editor prints a class value and as the JSON form reads
  // one back: an object's members keep no order of their own.
  std::vector<const Property*> byName;
  // Pointers are sorted instead of the properties, so the const model keeps its order and no
  // nested members are copied.
  for (const Property& member : property.members) byName.push_back(&member);
  // Names compare byte by byte, so "Zoom" comes before "alpha". The stable sort keeps members of
  // equal name in their stored order, which makes the output repeatable.
  std::stable_sort(byName.begin(), byName.end(), [](const Property* a, const Property* b) { return a->name < b->name; });
  Members members;
  // Members of a class value are printed as name and value alone; their type and propertytype are
  // not written at this level, unlike those of the properties in PropertiesValue.
  for (const Property* member : byName) members.Add(member->name.c_str(), PropertyValue(*member));
  return members.Text();
}

// Unlike the members of a class value, these are array items and keep the order of the model.
std::string PropertiesValue(const Properties& properties) {
  std::vector<std::string> items;
  for (const Property& property : properties) {
    Members members;
    members.AddText("name", property.name).AddText("type", property.type);
    members.AddTextUnlessEmpty("propertytype", property.propertyType).Add("value", PropertyValue(property));
    items.push_back(members.Text());
  }
  return ArrayText(items);
}

// Leaves the member out when there are no properties. Callers that pass members.Line() lose
// nothing by it, as the empty line is used by whatever comes next.
void AddProperties(Members& members, const Properties& properties) {
  if (!properties.empty()) members.Add("properties", PropertiesValue(properties));
}

std::string TileValue(const TileInfo& tile) {
  Members members;
  members.AddNumber("id", static_cast<long long>(tile.id)).AddTextUnlessEmpty("type", tile.type);
  // Presence decides here, not the value: a probability that is set is printed even if it equals
  // the usual one.
  if (tile.probability) members.AddNumber("probability", *tile.probability);
  AddProperties(members, tile.properties);
  if (!tile.animation.empty()) {
    std::vector<std::string> frames;
    for (const Frame& frame : tile.animation)
      frames.push_back(Members().AddNumber("tileid", static_cast<long long>(frame.tileId)).AddNumber("duration", frame.duration).Text());
    members.Add("animation", ArrayText(frames));
  }
  return members.Text();
}

// A long list with an item a line, between brackets on lines of their own:
// `[`, each item after `indent`, `]` after `closingIndent`.
std::string ListText(const std::vector<std::string>& items, const std::string& indent, const std::string& closingIndent) {
  std::string text = "[\n";
  // The comma follows an item and is dropped after the last. Two items a and b with an indent of
  // two spaces give `[`, `  a,`, `  b` and then the closing bracket; an empty list still takes two
  // lines.
  for (std::size_t i = 0; i < items.size(); ++i) text += indent + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  return text + closingIndent + "]";
}

std::string WangSetValue(const WangSet& set) {
  Members members;
  members.AddText("name", set.name).AddTextUnlessEmpty("class", set.type).AddText("type", set.kind).AddNumber("tile", set.tile);
  AddProperties(members.Line(), set.properties);
  std::vector<std::string> colours;
  for (const WangColour& colour : set.colours) {
    Members described;
    described.AddText("name", colour.name).AddTextUnlessEmpty("class", colour.type).AddText("color", colour.colour);
    described.AddNumber("tile", colour.tile).AddNumber("probability", colour.probability);
    AddProperties(described, colour.properties);
    colours.push_back(described.Text());
  }
  members.Line().Add("colors", ArrayText(colours));
  std::vector<std::string> tiles;
  for (const WangTile& tile : set.tiles) {
    std::vector<std::string> places;
    // The entries of wangId are printed in their stored order and including zeros, since their
    // position in the array carries meaning.
    for (const std::uint32_t colour : tile.wangId) places.push_back(std::to_string(colour));
    tiles.push_back(Members().AddNumber("tileid", static_cast<long long>(tile.tileId)).Add("wangid", ArrayText(places, ",")).Text());
  }
  members.Line().Add("wangtiles", ListText(tiles, "  ", "  "));
  // Members after the first line are indented by two spaces, the same as the closingIndent given
  // to ListText, so the bracket that ends "wangtiles" lines up with them.
  return members.Text(",\n  ");
}

// The tileset's members before its tiles, after those that start it:
// "type" and "version" in a file of its own, "firstgid" in a map.
void AddTileset(Members& members, const Tileset& tileset) {
  // Continues on the line the caller has open: a map's "firstgid" shares it with the name, while
  // WriteTilesetJson calls Line() first. Tiles and Wang sets are not added here;
  // WriteTilesetObject prints them after these members.
  members.AddText("name", tileset.name).AddTextUnlessEmpty("class", tileset.type);
  members.Line().AddNumber("tilewidth", tileset.tileWidth).AddNumber("tileheight", tileset.tileHeight);
  members.AddNumber("spacing", tileset.spacing).AddNumber("margin", tileset.margin);
  members.AddNumber("tilecount", static_cast<long long>(tileset.tileCount)).AddNumber("columns", tileset.columns);
  members.Line().AddTextUnlessEmpty("objectalignment", tileset.objectAlignment);
  members.AddTextUnlessEmpty("backgroundcolor", tileset.backgroundColour);
  // One offset other than 0 is enough to print both: x 0 and y 4 give `{"x":0, "y":4}`.
  if (tileset.offsetX != 0 || tileset.offsetY != 0)
    members.Add("tileoffset", Members().AddNumber("x", tileset.offsetX).AddNumber("y", tileset.offsetY).Text());
  if (tileset.grid)
    members.Line().Add("grid", Members()
                                   .AddText("orientation", tileset.grid->orientation)
                                   .AddNumber("width", tileset.grid->width)
                                   .AddNumber("height", tileset.grid->height)
                                   .Text());
  AddProperties(members.Line(), tileset.properties);
  if (tileset.image) {
    members.Line().AddText("image", tileset.image->source);
    members.AddNumber("imagewidth", tileset.image->width).AddNumber("imageheight", tileset.image->height);
    // The "#" is put in front here, so a stored ff00ff is printed as "#ff00ff"; "backgroundcolor"
    // above is printed just as it is stored.
    if (!tileset.image->transparentColour.empty())
      members.AddText("transparentcolor", "#" + tileset.image->transparentColour);
  }
  if (const auto& turns = tileset.transformations)
    members.Line().Add("transformations", Members()
                                              .AddFlag("hflip", turns->hflip)
                                              .AddFlag("vflip", turns->vflip)
                                              .AddFlag("rotate", turns->rotate)
                                              .AddFlag("preferuntransformed", turns->preferUntransformed)
                                              .Text());
}

// Has to test everything TileValue prints besides the id. A member added there and not here would
// be lost for tiles that have nothing else to say.
bool SaysMoreThanItsId(const TileInfo& tile) {
  return !tile.type.empty() || tile.probability || !tile.properties.empty() || !tile.animation.empty();
}

// The tileset's object: `head` (its members before the tiles, AddTileset),
// then its tiles an item a line and its Wang sets, streamed onto `out` so
// that a tileset of many tiles is never held as one text.
void WriteTilesetObject(const Members& head, const Tileset& tileset, const std::string& lineBreak, std::ostream& out) {
  // The brace stays open until the end of this function. Since lineBreak starts with a comma,
  // `head` must hold at least one member.
  out << head.OpenText(lineBreak);
  bool first = true;
  for (const TileInfo& tile : tileset.tiles) {
    if (!SaysMoreThanItsId(tile)) continue;
    // The array is opened by the first tile that is printed, not before the loop, so a tileset
    // whose tiles have only ids gets no "tiles" member. Later tiles bring the comma that separates
    // them from the one before.
    out << (first ? lineBreak + "\"tiles\":[\n  " : std::string(",\n  ")) << TileValue(tile);
    first = false;
  }
  // `first` still being true means that no array was opened, so there is none to close.
  if (!first) out << "\n ]";
  if (!tileset.wangSets.empty()) {
    std::vector<std::string> sets;
    for (const WangSet& set : tileset.wangSets) sets.push_back(WangSetValue(set));
    out << lineBreak << "\"wangsets\":" << ArrayText(sets, ",\n ");
  }
  out << "}";
}

// Cells as CSV keep their rows, a row a line as in the XML form.
std::string CellsValue(const std::vector<std::uint32_t>& cells, int width, const Layer& layer, int compressionLevel) {
  // Base64 data is one JSON string, CSV data an array of numbers. The width only sets where CSV
  // rows break, and the compression level only matters for Base64.
  if (layer.encoding == LayerEncoding::Base64)
    return JsonString(Base64OfCells(cells, layer.compression, compressionLevel));
  return "[" + CsvOfCells(cells, width) + "]";
}

// The members every kind of layer starts with, on its first line; its
// properties on a line of their own.
void AddCommon(Members& members, const Layer& layer, const char* type) {
  members.AddNumber("id", layer.id).AddText("name", layer.name).AddTextUnlessEmpty("class", layer.type).AddText("type", type);
}

void AddLook(Members& members, const Layer& layer) {
  // Opacity and visibility are printed even at their usual values; the lock, tint, offsets and
  // parallax factors only when they differ from what a reader assumes.
  members.AddNumber("opacity", layer.opacity).AddFlag("visible", layer.visible).AddFlagUnless("locked", layer.locked, false);
  members.AddTextUnlessEmpty("tintcolor", layer.tintColour);
  members.AddNumberUnless("offsetx", layer.offsetX, 0).AddNumberUnless("offsety", layer.offsetY, 0);
  members.AddNumberUnless("parallaxx", layer.parallaxX, 1).AddNumberUnless("parallaxy", layer.parallaxY, 1);
  // Leaves the properties' line open, so callers start with Line() whatever should not share it.
  AddProperties(members.Line(), layer.properties);
}

std::string TileLayerValue(const Layer& layer, const Map& map) {
  Members members;
  AddCommon(members, layer, "tilelayer");
  members.AddNumber("x", layer.x).AddNumber("y", layer.y);
  members.AddNumber("width", layer.width).AddNumber("height", layer.height);
  if (map.infinite) members.AddNumber("startx", layer.startX).AddNumber("starty", layer.startY);
  AddLook(members, layer);
  // A CSV layer gets neither "encoding" nor "compression", and uncompressed Base64 gets only the
  // first. These members must agree with the form CellsValue chooses from the same layer fields,
  // or the data cannot be read back.
  if (layer.encoding == LayerEncoding::Base64) {
    members.Line().AddText("encoding", "base64");
    switch (layer.compression) {
      case LayerCompression::Zlib: members.AddText("compression", "zlib"); break;
      case LayerCompression::Gzip: members.AddText("compression", "gzip"); break;
      case LayerCompression::Zstd: members.AddText("compression", "zstd"); break;
      case LayerCompression::None: break;
    }
  }
  // A finite map prints the layer's cells as one "data" member; an infinite one prints "chunks"
  // and leaves layer.cells unused.
  if (!map.infinite)
    return members.Line().Add("data", CellsValue(layer.cells, layer.width, layer, map.compressionLevel)).Text(",\n  ");
  std::vector<std::string> chunks;
  // Each chunk is encoded by itself, with its own width for CSV rows but the encoding and
  // compression of the whole layer.
  for (const Chunk& chunk : layer.chunks)
    chunks.push_back(Members()
                         .AddNumber("x", chunk.x)
                         .AddNumber("y", chunk.y)
                         .AddNumber("width", chunk.width)
                         .AddNumber("height", chunk.height)
                         .Add("data", CellsValue(chunk.cells, chunk.width, layer, map.compressionLevel))
                         .Text());
  return members.Line().Add("chunks", ArrayText(chunks, ",\n   ")).Text(",\n  ");
}

std::string PointsValue(const std::vector<Point>& points) {
  std::vector<std::string> items;
  for (const Point& point : points) items.push_back(Members().AddNumber("x", point.x).AddNumber("y", point.y).Text());
  return ArrayText(items);
}

std::string TextValue(const ObjectText& shown) {
  // A default-constructed ObjectText supplies the values to compare with, so changing an
  // initialiser in that type also changes which members are left out. The flags compare with
  // literals instead.
  const ObjectText defaults;
  Members members;
  members.AddText("text", shown.text);
  if (shown.fontFamily != defaults.fontFamily) members.AddText("fontfamily", shown.fontFamily);
  if (shown.pixelSize != defaults.pixelSize) members.AddNumber("pixelsize", shown.pixelSize);
  members.AddFlagUnless("wrap", shown.wrap, false);
  if (shown.colour != defaults.colour) members.AddText("color", shown.colour);
  members.AddFlagUnless("bold", shown.bold, false).AddFlagUnless("italic", shown.italic, false);
  members.AddFlagUnless("underline", shown.underline, false).AddFlagUnless("strikeout", shown.strikeout, false);
  members.AddFlagUnless("kerning", shown.kerning, true);
  if (shown.horizontalAlignment != defaults.horizontalAlignment) members.AddText("halign", shown.horizontalAlignment);
  if (shown.verticalAlignment != defaults.verticalAlignment) members.AddText("valign", shown.verticalAlignment);
  return members.Text();
}

std::string ObjectValue(const MapObject& object) {
  Members members;
  members.AddNumber("id", object.id).AddText("name", object.name).AddText("type", object.type);
  // A gid of 0 means that the object shows no tile.
  if (object.gid != 0) members.AddNumber("gid", static_cast<long long>(object.gid));
  members.AddTextUnlessEmpty("template", object.templateFile);
  members.AddNumber("x", object.x).AddNumber("y", object.y).AddNumber("width", object.width).AddNumber("height", object.height);
  members.AddNumber("rotation", object.rotation).AddFlag("visible", object.visible);
  // A rectangle has no marker of its own: an object without any of the other shape members is read
  // as one.
  switch (object.shape) {
    case ObjectShape::Rectangle: break;
    case ObjectShape::Ellipse: members.AddFlag("ellipse", true); break;
    case ObjectShape::Point: members.AddFlag("point", true); break;
    case ObjectShape::Polygon: members.Add("polygon", PointsValue(object.points)); break;
    case ObjectShape::Polyline: members.Add("polyline", PointsValue(object.points)); break;
    case ObjectShape::Text: members.Add("text", TextValue(object.text)); break;
  }
  AddProperties(members, object.properties);
  return members.Text();
}

// Declared ahead because the two functions call each other: LayerValue prints a group's layers
// through LayersValue, one level of recursion for each nested group.
std::string LayersValue(const std::vector<Layer>& layers, const Map& map);

std::optional<std::string> LayerValue(const Layer& layer, const Map& map) {
  switch (layer.kind) {
    case LayerKind::Tiles: return TileLayerValue(layer, map);
    case LayerKind::Objects: {
      Members members;
      AddCommon(members, layer, "objectgroup");
      members.AddNumber("x", 0).AddNumber("y", 0);
      AddLook(members, layer);
      members.Line().AddTextUnlessEmpty("color", layer.colour);
      // An empty draw order is printed as "topdown", so the member is there for every object
      // layer.
      members.AddText("draworder", layer.drawOrder.empty() ? "topdown" : layer.drawOrder);
      std::vector<std::string> objects;
      for (const MapObject& object : layer.objects) objects.push_back(ObjectValue(object));
      return members.Line().Add("objects", ArrayText(objects, ",\n   ")).Text(",\n  ");
    }
    case LayerKind::Group: {
      Members members;
      AddCommon(members, layer, "group");
      members.AddNumber("x", 0).AddNumber("y", 0);
      AddLook(members, layer);
      return members.Line().Add("layers", LayersValue(layer.layers, map)).Text(",\n  ");
    }
    case LayerKind::Image: break;  // left out by the conversion, never printed
  }
  // No value tells LayersValue to skip the layer, which keeps an empty item out of the array.
  return std::nullopt;
}

std::string LayersValue(const std::vector<Layer>& layers, const Map& map) {
  std::vector<std::string> items;
  for (const Layer& layer : layers)
    if (auto value = LayerValue(layer, map)) items.push_back(std::move(*value));
  return ArrayText(items);
}

}  // namespace

void WriteTilesetJson(const Tileset& tileset, std::ostream& out) {
  Members members;
  // Type and version must be added before AddTileset, as members are printed in the order they
  // were added.
  members.AddText("type", "tileset").AddText("version", kTiledFormatVersion);
  AddTileset(members.Line(), tileset);
  // Streams straight onto `out`, so an exception thrown while a later tile or Wang set is printed
  // leaves part of a file behind.
  WriteTilesetObject(members, tileset, ",\n ", out);
  out << "\n";
}

void WriteMapJson(const Map& map, std::ostream& out) {
  Members members;
  members.AddText("type", "map").AddText("version", kTiledFormatVersion);
  members.AddText("orientation", map.orientation).AddText("renderorder", map.renderOrder);
  members.Line().AddNumber("width", map.width).AddNumber("height", map.height);
  members.AddNumber("tilewidth", map.tileWidth).AddNumber("tileheight", map.tileHeight);
  members.AddFlag("infinite", map.infinite).AddNumber("nextlayerid", map.nextLayerId).AddNumber("nextobjectid", map.nextObjectId);
  // The level is an int that passes through the double overload; -1, the codec's default, is left
  // out.
  members.AddNumberUnless("compressionlevel", map.compressionLevel, -1);
  members.Line().AddTextUnlessEmpty("backgroundcolor", map.backgroundColour).AddTextUnlessEmpty("class", map.type);
  members.AddNumberUnless("parallaxoriginx", map.parallaxOriginX, 0).AddNumberUnless("parallaxoriginy", map.parallaxOriginY, 0);
  AddProperties(members.Line(), map.properties);
  std::vector<std::string> tilesets;
  for (const MapTileset& tileset : map.tilesets) {
    Members described;
    described.AddNumber("firstgid", static_cast<long long>(tileset.firstGid));
    if (!tileset.source.empty()) {
      // A tileset with a source is printed as its first gid and the reference alone; the
      // `continue` keeps its contents out of the map.
      tilesets.push_back(described.AddText("source", SiblingReference(tileset.source)).Text());
      continue;
    }
    AddTileset(described, tileset.tileset);
    // An embedded tileset has to become one array item, so the streaming writer fills a string
    // here and its whole text is held in memory.
    std::ostringstream embedded;
    WriteTilesetObject(described, tileset.tileset, ",\n  ", embedded);
    tilesets.push_back(embedded.str());
  }
  members.Line().Add("tilesets", ArrayText(tilesets));
  members.Line().Add("layers", LayersValue(map.layers, map));
  // Nothing reaches `out` before this line, so an exception while a layer or tileset is being
  // printed leaves the stream untouched.
  out << members.Text(",\n ") << "\n";
}

}  // namespace tessaro::tiled
