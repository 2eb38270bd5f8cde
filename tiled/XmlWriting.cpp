// The model printed as TMX and TSX, element by element as the format's
// reference lays them out.
#include <algorithm>
#include <string>
#include <string_view>

#include "FileReferences.h"
#include "LayerData.h"
#include "MarkupText.h"
#include "NumberText.h"
#include "TiledWriting.h"

namespace tessaro::tiled {
namespace {

// ` name="value"`, the value escaped.
std::string Attribute(const char* name, const std::string& value) {
  // Starts with its own separating space, so callers chain attributes straight after a tag name
  // and one that is left out, an empty string, leaves no gap. Only the value is escaped: `name`
  // has to be a valid attribute name already. The other overloads end up here.
  return std::string(" ") + name + "=\"" + XmlAttribute(value) + "\"";
}

// The overloads take long long, int and double but nothing unsigned. An unsigned 32-bit argument
// would convert equally well to all three and make the call ambiguous, so callers cast such ids to
// long long.
std::string Attribute(const char* name, long long value) { return Attribute(name, std::to_string(value)); }

std::string Attribute(const char* name, int value) { return Attribute(name, std::to_string(value)); }

// NumberText also prints the coordinates in PointsText, so a number reads the same as an attribute
// and in a point list.
std::string Attribute(const char* name, double value) { return Attribute(name, NumberText(value)); }

// Empty stands for not set: the attribute is dropped rather than written as name="", so a reader
// of the output cannot tell the two apart.
std::string AttributeUnlessEmpty(const char* name, const std::string& value) {
  return value.empty() ? std::string() : Attribute(name, value);
}

// `otherwise` has to be what a reader assumes when the attribute is missing, because nothing else
// records the value. The comparison is exact: with a default of 1, an opacity of 1 is dropped and
// 0.999 is written. Int arguments widen to double without loss.
std::string AttributeUnless(const char* name, double value, double otherwise) {
  return value == otherwise ? std::string() : Attribute(name, value);
}

// Writes only the exception: with `otherwise` true, a visible layer gets no attribute and a hidden
// one gets visible="0".
std::string FlagUnless(const char* name, bool value, bool otherwise) {
  return value == otherwise ? std::string() : Attribute(name, value ? "1" : "0");
}

// One space a level. `depth` must not be negative, as the cast would turn it into a huge length.
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth), ' '); }

// Declared ahead because it and PropertyText call each other: a class property holds a list of
// properties in turn.
std::string PropertiesText(const Properties& properties, int depth);

// Each level of class nesting goes two deeper, one for the list and one for its entries: a
// property at depth 2 puts its members' list at 3 and the members at 4. The recursion ends at a
// class without members.
std::string PropertyText(const Property& property, int depth) {
  std::string text = Indent(depth) + "<property" + Attribute("name", property.name);
  // A missing type reads as string in the format, so that one is not spelled out.
  if (property.type != "string") text += Attribute("type", property.type);
  text += AttributeUnlessEmpty("propertytype", property.propertyType);
  // Every type but class keeps its value in an attribute and closes at once. For a class, `value`
  // is not written, only the members; with no members the element still gets its opening and
  // closing tags.
  if (property.type != "class") return text + Attribute("value", property.value) + "/>\n";
  return text + ">\n" + PropertiesText(property.members, depth + 1) + Indent(depth) + "</property>\n";
}

std::string PropertiesText(const Properties& properties, int depth) {
  // No list gives no element at all. Callers append the result unchecked, and ObjectElement relies
  // on the empty text to choose a self-closing tag.
  if (properties.empty()) return {};
  std::string text = Indent(depth) + "<properties>\n";
  for (const Property& property : properties) text += PropertyText(property, depth + 1);
  return text + Indent(depth) + "</properties>\n";
}

// Zeros are written too, since a number's place in the list says which part of the tile it belongs
// to; dropping one would shift the rest.
std::string WangIdText(const WangId& wangId) {
  std::string text;
  for (std::size_t place = 0; place < WangId::kPlaces; ++place)
    text += (place > 0 ? "," : "") + std::to_string(wangId[place]);
  return text;
}

std::string TileText(const TileInfo& tile) {
  // A tile with nothing beyond its id is left out, and WriteLines prints nothing for the empty
  // text. Anything new that is written for a tile has to join this test, or tiles carrying only
  // that would vanish.
  if (tile.type.empty() && !tile.probability && tile.properties.empty() && tile.animation.empty()) return {};
  std::string text = " <tile" + Attribute("id", static_cast<long long>(tile.id)) + AttributeUnlessEmpty("type", tile.type);
  // Tests whether a probability is present, not its value, so a probability of 0 is still written.
  if (tile.probability) text += Attribute("probability", *tile.probability);
  // Type and probability fit in the tag; only properties or an animation need an element with
  // content.
  if (tile.properties.empty() && tile.animation.empty()) return text + "/>\n";
  text += ">\n" + PropertiesText(tile.properties, 2);
  if (!tile.animation.empty()) {
    text += "  <animation>\n";
    for (const Frame& frame : tile.animation)
      text += "   <frame" + Attribute("tileid", static_cast<long long>(frame.tileId)) +
              Attribute("duration", static_cast<long long>(frame.duration)) + "/>\n";
    text += "  </animation>\n";
  }
  return text + " </tile>\n";
}

// The colours before the tiles: the editor numbers the colours as it meets
// them and checks each tile's Wang id against those it has.
std::string WangSetText(const WangSet& set) {
  // The fixed indents count from `<tileset>` at 0: `<wangsets>` at 1, this element at 2, its
  // properties and colours at 3, a colour's properties at 4. An embedded tileset's extra space
  // comes from WriteLines.
  std::string text = "  <wangset" + Attribute("name", set.name) + AttributeUnlessEmpty("class", set.type) +
                     Attribute("type", set.kind) + Attribute("tile", set.tile) + ">\n" +
                     PropertiesText(set.properties, 3);
  for (const WangColour& colour : set.colours) {
    text += "   <wangcolor" + Attribute("name", colour.name) + AttributeUnlessEmpty("class", colour.type) +
            Attribute("color", colour.colour) + Attribute("tile", colour.tile) +
            Attribute("probability", colour.probability);
    text += colour.properties.empty() ? "/>\n" : ">\n" + PropertiesText(colour.properties, 4) + "   </wangcolor>\n";
  }
  for (const WangTile& tile : set.tiles)
    text += "   <wangtile" + Attribute("tileid", static_cast<long long>(tile.tileId)) +
            Attribute("wangid", WangIdText(tile.wangId)) + "/>\n";
  return text + "  </wangset>\n";
}

// `text`'s lines onto `out`, each after `indent`.
void WriteLines(std::string_view text, const std::string& indent, std::ostream& out) {
  // The loop test also guards the subtraction below: size() - 1 on an empty view would wrap
  // around.
  while (!text.empty()) {
    // Without a newline, find returns npos and the minimum falls back to the last character, so
    // the rest goes out whole. For "a\nb" the first pass has lineEnd 1 and takes "a\n", the second
    // has lineEnd 0 and takes "b".
    const std::size_t lineEnd = std::min(text.find('\n'), text.size() - 1);
    out << indent << text.substr(0, lineEnd + 1);
    text.remove_prefix(lineEnd + 1);
  }
}

// The tileset's element before its tiles.
std::string TilesetHead(const Tileset& tileset, const std::string& rootAttributes) {
  // The element is left open here; WriteTilesetElement adds the tiles and Wang sets and then
  // closes it. `rootAttributes` must bring its own leading space, as the results of Attribute do.
  std::string text = "<tileset" + rootAttributes + Attribute("name", tileset.name) +
                     AttributeUnlessEmpty("class", tileset.type) + Attribute("tilewidth", tileset.tileWidth) +
                     Attribute("tileheight", tileset.tileHeight) + Attribute("spacing", tileset.spacing) +
                     Attribute("margin", tileset.margin) + Attribute("tilecount", static_cast<long long>(tileset.tileCount)) +
                     Attribute("columns", tileset.columns) + AttributeUnlessEmpty("objectalignment", tileset.objectAlignment) +
                     AttributeUnlessEmpty("backgroundcolor", tileset.backgroundColour) + ">\n";
  // Both coordinates are written as soon as either is not 0.
  if (tileset.offsetX != 0 || tileset.offsetY != 0)
    text += " <tileoffset" + Attribute("x", tileset.offsetX) + Attribute("y", tileset.offsetY) + "/>\n";
  if (tileset.grid)
    text += " <grid" + Attribute("orientation", tileset.grid->orientation) + Attribute("width", tileset.grid->width) +
            Attribute("height", tileset.grid->height) + "/>\n";
  text += PropertiesText(tileset.properties, 1);
  if (tileset.image)
    text += " <image" + Attribute("source", tileset.image->source) +
            AttributeUnlessEmpty("trans", tileset.image->transparentColour) + Attribute("width", tileset.image->width) +
            Attribute("height", tileset.image->height) + "/>\n";
  // Once the transformations are present all four flags are written, those that are off as "0".
  if (const auto& turns = tileset.transformations)
    text += " <transformations" + Attribute("hflip", turns->hflip ? "1" : "0") + Attribute("vflip", turns->vflip ? "1" : "0") +
            Attribute("rotate", turns->rotate ? "1" : "0") +
            Attribute("preferuntransformed", turns->preferUntransformed ? "1" : "0") + "/>\n";
  return text;
}

// The tileset's element: the root of a TSX file, or embedded in a map with
// its first global id, each line after `indent`. Written tile by tile, so
// that a tileset of many tiles is never held as one text.
void WriteTilesetElement(const Tileset& tileset, const std::string& rootAttributes, const std::string& indent,
                         std::ostream& out) {
  WriteLines(TilesetHead(tileset, rootAttributes), indent, out);
  for (const TileInfo& tile : tileset.tiles) WriteLines(TileText(tile), indent, out);
  // An empty list gets no `<wangsets>` element. The sets are printed one at a time, like the
  // tiles.
  if (!tileset.wangSets.empty()) {
    WriteLines(" <wangsets>\n", indent, out);
    for (const WangSet& set : tileset.wangSets) WriteLines(WangSetText(set), indent, out);
    WriteLines(" </wangsets>\n", indent, out);
  }
  WriteLines("</tileset>\n", indent, out);
}

// Attributes every kind of layer has.
std::string CommonAttributes(const Layer& layer) {
  return Attribute("id", layer.id) + Attribute("name", layer.name) + AttributeUnlessEmpty("class", layer.type);
}

std::string LookAttributes(const Layer& layer) {
  // A layer with default looks, shown, unlocked, fully opaque, untinted, without offset and with
  // parallax 1, adds nothing here.
  return FlagUnless("visible", layer.visible, true) + AttributeUnless("opacity", layer.opacity, 1) +
         FlagUnless("locked", layer.locked, false) + AttributeUnlessEmpty("tintcolor", layer.tintColour) +
         AttributeUnless("offsetx", layer.offsetX, 0) + AttributeUnless("offsety", layer.offsetY, 0) +
         AttributeUnless("parallaxx", layer.parallaxX, 1) + AttributeUnless("parallaxy", layer.parallaxY, 1);
}

// The content between the tags of `<data>` or `<chunk>`, whose own depth is `depth`. The base64
// and XML forms end with that element's indent, so the caller appends the closing tag directly.
// `width` is the row length of these cells, a chunk's own width rather than the layer's, and only
// CSV uses it.
std::string CellsText(const std::vector<std::uint32_t>& cells, int width, const Layer& layer, int compressionLevel,
                      int depth) {
  switch (layer.encoding) {
    case LayerEncoding::Csv: return CsvOfCells(cells, width);
    case LayerEncoding::Base64:
      return "\n" + Indent(depth + 1) + Base64OfCells(cells, layer.compression, compressionLevel) + "\n" + Indent(depth);
    case LayerEncoding::XmlTiles: break;
  }
  std::string text = "\n";
  // Empty cells get an element too, because a cell's position is known only from its order: the
  // cells 5, 0, 7 need the bare `<tile/>` in the middle, or 7 would move one place left.
  for (const std::uint32_t cell : cells)
    text += Indent(depth + 1) + (cell == 0 ? std::string("<tile/>") : "<tile gid=\"" + std::to_string(cell) + "\"/>") + "\n";
  return text + Indent(depth);
}

// Tiles written as XML elements get no encoding attribute; its absence is how the format marks
// them.
std::string DataAttributes(const Layer& layer) {
  std::string text;
  if (layer.encoding == LayerEncoding::Csv) text += " encoding=\"csv\"";
  if (layer.encoding == LayerEncoding::Base64) text += " encoding=\"base64\"";
  switch (layer.compression) {
    case LayerCompression::Zlib: text += " compression=\"zlib\""; break;
    case LayerCompression::Gzip: text += " compression=\"gzip\""; break;
    case LayerCompression::Zstd: text += " compression=\"zstd\""; break;
    case LayerCompression::None: break;
  }
  return text;
}

// `infinite` is the map's and decides which store is printed: `cells` for a map of fixed size,
// `chunks` otherwise. The other one is ignored.
void WriteTileLayer(const Layer& layer, int compressionLevel, bool infinite, int depth, std::ostream& out) {
  out << Indent(depth) << "<layer" << CommonAttributes(layer) << AttributeUnless("x", layer.x, 0)
      << AttributeUnless("y", layer.y, 0) << Attribute("width", layer.width) << Attribute("height", layer.height)
      << LookAttributes(layer) << ">\n"
      << PropertiesText(layer.properties, depth + 1);
  out << Indent(depth + 1) << "<data" << DataAttributes(layer) << ">";
  if (!infinite) {
    out << CellsText(layer.cells, layer.width, layer, compressionLevel, depth + 1);
  } else {
    out << "\n";
    // Each chunk is encoded by itself, with the layer's encoding and compression. For a layer at
    // depth 1, `<data>` is at 2, the chunks at 3 and their base64 text at 4.
    for (const Chunk& chunk : layer.chunks)
      out << Indent(depth + 2) << "<chunk" << Attribute("x", chunk.x) << Attribute("y", chunk.y)
          << Attribute("width", chunk.width) << Attribute("height", chunk.height) << ">"
          << CellsText(chunk.cells, chunk.width, layer, compressionLevel, depth + 2) << "</chunk>\n";
    out << Indent(depth + 1);
  }
  out << "</data>\n" << Indent(depth) << "</layer>\n";
}

std::string PointsText(const std::vector<Point>& points) {
  std::string text;
  // `text` is empty only before the first point, so that test places the separators: (0, 0) and
  // (16, 8) give "0,0 16,8".
  for (const Point& point : points) text += (text.empty() ? "" : " ") + NumberText(point.x) + "," + NumberText(point.y);
  return text;
}

std::string TextElement(const ObjectText& shown, int depth) {
  // A default-constructed text supplies the values to leave out, so the defaults of ObjectText
  // must match what a reader assumes for missing attributes. The flags compare with constants
  // instead: only kerning is on by default.
  const ObjectText defaults;
  // The string follows the opening tag with no line break or indent, which would otherwise become
  // part of the displayed text.
  return Indent(depth) + "<text" + (shown.fontFamily != defaults.fontFamily ? Attribute("fontfamily", shown.fontFamily) : "") +
         AttributeUnless("pixelsize", shown.pixelSize, defaults.pixelSize) + FlagUnless("wrap", shown.wrap, false) +
         (shown.colour != defaults.colour ? Attribute("color", shown.colour) : "") + FlagUnless("bold", shown.bold, false) +
         FlagUnless("italic", shown.italic, false) + FlagUnless("underline", shown.underline, false) +
         FlagUnless("strikeout", shown.strikeout, false) + FlagUnless("kerning", shown.kerning, true) +
         (shown.horizontalAlignment != defaults.horizontalAlignment ? Attribute("halign", shown.horizontalAlignment) : "") +
         (shown.verticalAlignment != defaults.verticalAlignment ? Attribute("valign", shown.verticalAlignment) : "") + ">" +
         XmlAttribute(shown.text) + "</text>\n";
}

std::string ShapeText(const MapObject& object, int depth) {
  switch (object.shape) {
    // A rectangle is what the format assumes when an object has no shape element.
    case ObjectShape::Rectangle: return {};
    case ObjectShape::Ellipse: return Indent(depth) + "<ellipse/>\n";
    case ObjectShape::Point: return Indent(depth) + "<point/>\n";
    case ObjectShape::Polygon: return Indent(depth) + "<polygon" + Attribute("points", PointsText(object.points)) + "/>\n";
    case ObjectShape::Polyline: return Indent(depth) + "<polyline" + Attribute("points", PointsText(object.points)) + "/>\n";
    case ObjectShape::Text: return TextElement(object.text, depth);
  }
  // Reached only by a value outside the enumeration, as each case above returns.
  return {};
}

std::string ObjectElement(const MapObject& object, int depth) {
  // Position is always written, even at 0, while a size or rotation of 0 is left out. A gid of 0
  // means that the object shows no tile.
  std::string text = Indent(depth) + "<object" + Attribute("id", object.id) + AttributeUnlessEmpty("name", object.name) +
                     AttributeUnlessEmpty("type", object.type) +
                     (object.gid != 0 ? Attribute("gid", static_cast<long long>(object.gid)) : "") +
                     AttributeUnlessEmpty("template", object.templateFile) + Attribute("x", object.x) +
                     Attribute("y", object.y) + AttributeUnless("width", object.width, 0) +
                     AttributeUnless("height", object.height, 0) + AttributeUnless("rotation", object.rotation, 0) +
                     FlagUnless("visible", object.visible, true);
  // Built before the tag is finished, since it decides the ending: a rectangle without properties
  // closes with "/>", anything else gets a closing tag of its own.
  const std::string inside = PropertiesText(object.properties, depth + 1) + ShapeText(object, depth + 1);
  return text + (inside.empty() ? "/>\n" : ">\n" + inside + Indent(depth) + "</object>\n");
}

// Declared ahead because groups make it and WriteLayer call each other.
void WriteLayers(const std::vector<Layer>& layers, const Map& map, int depth, std::ostream& out);

void WriteLayer(const Layer& layer, const Map& map, int depth, std::ostream& out) {
  switch (layer.kind) {
    case LayerKind::Tiles: WriteTileLayer(layer, map.compressionLevel, map.infinite, depth, out); return;
    case LayerKind::Objects:
      out << Indent(depth) << "<objectgroup" << CommonAttributes(layer) << AttributeUnlessEmpty("color", layer.colour)
          << LookAttributes(layer) << AttributeUnlessEmpty("draworder", layer.drawOrder) << ">\n"
          << PropertiesText(layer.properties, depth + 1);
      for (const MapObject& object : layer.objects) out << ObjectElement(object, depth + 1);
      out << Indent(depth) << "</objectgroup>\n";
      return;
    case LayerKind::Group:
      out << Indent(depth) << "<group" << CommonAttributes(layer) << LookAttributes(layer) << ">\n"
          << PropertiesText(layer.properties, depth + 1);
      // `map` is handed down unchanged, so tile layers inside a group follow the same compression
      // level and the same choice between cells and chunks as those at the top.
      WriteLayers(layer.layers, map, depth + 1, out);
      out << Indent(depth) << "</group>\n";
      return;
    case LayerKind::Image:
      // An image layer has no picture in the model: the conversion leaves
      // it out, and the model never prints one.
      return;
  }
}

void WriteLayers(const std::vector<Layer>& layers, const Map& map, int depth, std::ostream& out) {
  // The order of the vector is kept, because it is the order in which the layers are drawn.
  for (const Layer& layer : layers) WriteLayer(layer, map, depth, out);
}

}  // namespace

void WriteTilesetXml(const Tileset& tileset, std::ostream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // A tileset file has no firstgid, which belongs to the map that uses it; the root carries the
  // format version instead.
  WriteTilesetElement(tileset, Attribute("version", kTiledFormatVersion), "", out);
}

void WriteMapXml(const Map& map, std::ostream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map" << Attribute("version", kTiledFormatVersion) << Attribute("orientation", map.orientation)
      << Attribute("renderorder", map.renderOrder) << Attribute("width", map.width) << Attribute("height", map.height)
      << Attribute("tilewidth", map.tileWidth) << Attribute("tileheight", map.tileHeight)
      << Attribute("infinite", map.infinite ? "1" : "0") << Attribute("nextlayerid", map.nextLayerId)
      << Attribute("nextobjectid", map.nextObjectId) << AttributeUnless("compressionlevel", map.compressionLevel, -1)
      << AttributeUnlessEmpty("backgroundcolor", map.backgroundColour) << AttributeUnlessEmpty("class", map.type)
      << AttributeUnless("parallaxoriginx", map.parallaxOriginX, 0)
      << AttributeUnless("parallaxoriginy", map.parallaxOriginY, 0) << ">\n"
      << PropertiesText(map.properties, 1);
  // Tilesets come before the layers, whose cells hold global ids counted from each tileset's
  // firstgid.
  for (const MapTileset& tileset : map.tilesets) {
    const std::string first = Attribute("firstgid", static_cast<long long>(tileset.firstGid));
    // A source marks a tileset kept in its own file: only the first id and the reference are
    // printed, and `tileset.tileset` is not looked at.
    if (!tileset.source.empty()) {
      out << " <tileset" << first << Attribute("source", SiblingReference(tileset.source)) << "/>\n";
      continue;
    }
    // Embedded, one space deeper, as the editor writes it.
    WriteTilesetElement(tileset.tileset, first, " ", out);
  }
  WriteLayers(map.layers, map, 1, out);
  out << "</map>\n";
}

}  // namespace tessaro::tiled
