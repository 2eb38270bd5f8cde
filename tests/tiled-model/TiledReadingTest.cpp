/*
 * Checks the Tiled reader from three sides: telling the form from the first bytes, the exact
 * message for each kind of broken input, and round trips through the writers. The error cases are
 * small texts put together by the string helpers or written out as JSON. The round trips start
 * from one model built by EveryKindOfMap, print it through Printed, read the text back and compare
 * whole models with ==. Several tests reach into that model by position, so the order of its
 * tilesets and layers matters.
 */
#include "TiledReading.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>

#include "ImageError.h"
#include "ReadError.h"
#include "TiledForms.h"
#include "TiledWriting.h"

namespace tessaro::tiled {
namespace {

// Gives a view of the text's bytes without copying them, so the text must outlive the span.
// Reading chars as uint8_t is allowed because unsigned char may alias any object.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TiledReading, TiledFilesAreToldByTheirFirstBytes) {
  // A byte order mark and white space may come before the first mark that counts. An opening angle
  // bracket alone is not enough, as the svg case shows, and empty input has no form. The strings
  // are built from literals, which end at the first zero byte, so the "BM" case is three bytes
  // long.
  const std::pair<std::string, std::optional<Form>> cases[] = {
      {"<?xml version=\"1.0\"?><map/>", Form::Xml},
      {"\xEF\xBB\xBF \r\n\t<map version=\"1.8\">", Form::Xml},
      {"<tileset name=\"x\">", Form::Xml},
      {"  {\"type\":\"map\"}", Form::Json},
      {"\x89PNG\r\n\x1A\n", std::nullopt},
      {"BM\x36\x00", std::nullopt},
      {"<svg>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [bytes, form] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(FormOf(BytesOf(bytes)), form);
  }
}

using testing::ReadError;

// Puts both arguments in as they are, with no escaping, so callers pass finished XML. The
// orientation is already given here and must not be repeated in the attributes.
std::string MapXml(const std::string& attributes, const std::string& inside) {
  return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" " + attributes + ">" + inside + "</map>";
}

// Two by two, which is where the 4 in "not 4" comes from in the cell count errors.
const std::string kSize = "width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"";

// The name 'ground' has to match the one in the expected messages. The size can be replaced to
// give a width that is not a number or a layer too large to convert, while the map around it stays
// 2 by 2.
std::string LayerXml(const std::string& data, const std::string& size = "width=\"2\" height=\"2\"") {
  return "<layer id=\"1\" name=\"ground\" " + size + ">" + data + "</layer>";
}

// Opens all the groups before closing any, so each lies inside the one before: a depth of 2 gives
// two opening tags, then two closing ones. The text is well-formed at any depth, so only the
// nesting limit can refuse it.
std::string Nested(int depth) {
  std::string text;
  for (int level = 0; level < depth; ++level) text += "<group id=\"1\" name=\"g\">";
  for (int level = 0; level < depth; ++level) text += "</group>";
  return text;
}

TEST(TiledReading, WhatIsWrongWithAFileIsSaid) {
  // The start shared by the errors about cell data; each case adds its own reason.
  const std::string broken = "the layer 'ground' has broken data: ";
  struct Case {
    std::string name;
    std::string text;
    std::string error;
  };
  // Each text has one thing wrong, so that no other check can answer first: the compressed CSV and
  // the JSON with -4 both hold the right four cells. The two cut texts count their position
  // differently: the XML is 36 bytes long and fails at 35, the JSON is 23 bytes long and fails at
  // 24. The cell limit is 8192 * 8192 = 67108864, and 8193 * 8193 = 67125249 is just over it. The
  // tile with gid 'one' is alone in a layer of four, so its number is refused before the cells are
  // counted.
  const Case cases[] = {
      {"XML cut short", "<?xml version=\"1.0\"?>\n<map width=\"2\"",
       "not a valid Tiled file: the XML is not well-formed at byte 35"},
      {"JSON cut short", "{\"type\":\"map\", \"width\":", "not a valid Tiled file: the JSON is not valid at byte 24"},
      {"another XML root", "<?xml version=\"1.0\"?><svg/>", "not a Tiled map or tileset (<svg>)"},
      {"another JSON type", "{\"type\":\"world\"}", "not a Tiled map or tileset (\"type\":\"world\")"},
      {"no width", MapXml("height=\"2\" tilewidth=\"8\" tileheight=\"8\"", ""),
       "not a valid Tiled file: a map has no 'width'"},
      {"a negative width", MapXml("width=\"-3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"", ""),
       "not a valid Tiled file: the map 'width' is '-3'"},
      {"a tile of no pixels", MapXml("width=\"2\" height=\"2\" tilewidth=\"0\" tileheight=\"8\"", ""),
       "not a valid Tiled file: the map 'tilewidth' is '0'"},
      {"a visibility of neither", MapXml(kSize, "<objectgroup id=\"1\" visible=\"maybe\"/>"),
       "not a valid Tiled file: the objectgroup 'visible' is 'maybe'"},
      {"a layer width of words", MapXml(kSize, LayerXml("<data encoding=\"csv\">1,2,3,4</data>", "width=\"two\" height=\"2\"")),
       "not a valid Tiled file: the layer 'width' is 'two'"},
      {"short CSV", MapXml(kSize, LayerXml("<data encoding=\"csv\">1,2,3</data>")), broken + "it holds 3 cells, not 4"},
      {"an unknown encoding", MapXml(kSize, LayerXml("<data encoding=\"hex\">00</data>")),
       broken + "its encoding 'hex' is unknown"},
      {"an unknown compression", MapXml(kSize, LayerXml("<data encoding=\"base64\" compression=\"lz4\">AA==</data>")),
       broken + "its compression 'lz4' is unknown"},
      {"compressed CSV", MapXml(kSize, LayerXml("<data encoding=\"csv\" compression=\"zlib\">1,2,3,4</data>")),
       broken + "it is compressed, which only base64 data is"},
      {"too few tile elements", MapXml(kSize, LayerXml("<data><tile gid=\"1\"/><tile/></data>")),
       broken + "it holds 2 cells, not 4"},
      {"a tile element's id of words", MapXml(kSize, LayerXml("<data><tile gid=\"one\"/></data>")),
       "not a valid Tiled file: the tile 'gid' is 'one'"},
      {"broken base64", MapXml(kSize, LayerXml("<data encoding=\"base64\">AAAA!AAA</data>")),
       broken + "it is not valid base64"},
      // The cells are counted before any is allocated.
      {"more cells than are converted",
       MapXml(kSize, LayerXml("<data encoding=\"csv\"/>", "width=\"8193\" height=\"8193\"")),
       "the map's tile layers hold more than 67108864 cells, more than can be converted"},
      {"groups nested too deep", MapXml(kSize, Nested(65)), "its groups or class properties are nested more than 64 deep"},
      {"a Wang id of three places",
       "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><wangsets><wangset name=\"w\" type=\"corner\">"
       "<wangtile tileid=\"0\" wangid=\"0,1,0\"/></wangset></wangsets></tileset>",
       "not a valid Tiled file: the wangtile 'wangid' is '0,1,0'"},
      {"JSON cells of the wrong count",
       R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":8,"tileheight":8,)"
       R"("layers":[{"type":"tilelayer","name":"ground","width":2,"height":2,"data":[1,2,3]}]})",
       broken + "it holds 3 cells, not 4"},
      {"a JSON cell below zero",
       R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":8,"tileheight":8,)"
       R"("layers":[{"type":"tilelayer","name":"ground","width":2,"height":2,"data":[1,2,3,-4]}]})",
       broken + "'-4' is not a tile number"},
      {"a JSON layer of no known type",
       R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":8,"tileheight":8,)"
       R"("layers":[{"type":"sprites"}]})",
       "not a valid Tiled file: the layer 'type' is '\"sprites\"'"},
      {"a JSON width of text", R"({"type":"map","width":"2"})", "not a valid Tiled file: the map 'width' is '\"2\"'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole message is compared, so any change of wording in the reader has to be made here
    // too.
    EXPECT_EQ(ReadError(c.text), c.error);
  }
}

// A map with something of every kind the model holds, as both forms can
// say it.
Map EveryKindOfMap(LayerEncoding encoding) {
  Map map;
  map.width = 3;
  map.height = 2;
  map.tileWidth = 16;
  map.tileHeight = 16;
  map.nextLayerId = 6;
  map.nextObjectId = 4;
  map.compressionLevel = 6;
  map.backgroundColour = "#ff203040";
  map.type = "level";
  // Values are kept as text whatever their type, and only a class has members, which may hold a
  // class in turn. The title has an ampersand, quotes and a newline, so it reads back equal only
  // if each form escapes what it must.
  map.properties = {{"title", "string", "", "Dunes & \"Dust\"\nnight", {}},
                    {"seed", "int", "", "42", {}},
                    {"speed", "float", "", "0.25", {}},
                    {"lit", "bool", "", "true", {}},
                    {"tint", "color", "", "#ff112233", {}},
                    {"script", "file", "", "scripts/a b.lua", {}},
                    {"target", "object", "", "3", {}},
                    {"spawn", "class", "Spawn", "",
                     {{"count", "int", "", "3", {}}, {"inner", "class", "", "", {{"deep", "bool", "", "false", {}}}}}}};
  Tileset embedded;
  embedded.name = "detail <2>";
  embedded.tileWidth = embedded.tileHeight = 16;
  embedded.spacing = 1;
  embedded.margin = 2;
  embedded.tileCount = 4;
  embedded.columns = 2;
  embedded.objectAlignment = "bottom";
  embedded.offsetX = 1.5;
  embedded.offsetY = -2;
  embedded.grid = TilesetGrid{"isometric", 32, 16};
  // The size follows from the numbers above: margin 2, two tiles of 16, one gap of 1 and margin 2
  // make 37 each way, as 4 tiles in 2 columns are 2 rows.
  embedded.image = TilesetImage{"art/detail tiles.png", 37, 37, "ff00ff"};
  embedded.properties = {{"kind", "string", "", "props", {}}};
  TileInfo animated{1, "water", 0.5, {{"deep", "bool", "", "true", {}}}, {{1, 100}, {2, 250}}, false, false};
  embedded.tiles = {animated};
  WangSet wang;
  wang.name = "terrain";
  wang.kind = "mixed";
  wang.tile = 2;
  wang.colours = {{"grass", "", "#00ff00", 1, 0.5, {}}, {"sand", "", "#ffff00", -1, 1, {{"dry", "bool", "", "true", {}}}}};
  // A Wang id has eight places, each 0 for no colour or the number of a colour counted from 1, so
  // with two colours nothing above 2 may stand here.
  wang.tiles = {{0, {1, 2, 1, 2, 1, 2, 1, 2}}, {3, {0, 1, 0, 1, 0, 2, 0, 2}}};
  embedded.wangSets = {wang};
  embedded.transformations = Transformations{true, false, true, false};
  // One tileset is named by its source and has no content here, the other is embedded and has no
  // source. The embedded one holds 4 tiles, so it takes the cell numbers 101 to 104. A later test
  // picks it out as tilesets[1].
  map.tilesets = {MapTileset{1, "ground.tsx", {}}, MapTileset{101, "", embedded}};

  Layer ground;
  ground.id = 1;
  ground.name = "ground";
  ground.width = 3;
  ground.height = 2;
  ground.encoding = encoding;
  // Only base64 data may be compressed; the reader refuses it with any other encoding.
  ground.compression = encoding == LayerEncoding::Base64 ? LayerCompression::Zstd : LayerCompression::None;
  // The top bits of a cell are flips and the rest is the tile number: 0x80000065 is tile 101, the
  // first of the embedded tileset, flipped horizontally, and 0x20000001 is tile 1 flipped
  // diagonally. The flips must come back with the number.
  ground.cells = {1, 0, 0x80000065u, 102, 0x20000001u, 0};
  ground.opacity = 0.5;
  ground.visible = false;
  ground.offsetX = 4;
  ground.parallaxX = 0.5;
  ground.tintColour = "#80ffffff";
  ground.properties = {{"walkable", "bool", "", "true", {}}};

  Layer things;
  things.kind = LayerKind::Objects;
  things.id = 3;
  things.name = "things";
  things.colour = "#a0a0a4";
  things.drawOrder = "index";
  things.locked = true;
  MapObject box;
  box.id = 1;
  box.name = "box";
  box.type = "crate";
  // The fractions in this model, such as 1.25 and 3.5, are exact in binary, so comparing with ==
  // is not upset by rounding.
  box.x = 1.25;
  box.y = 2;
  box.width = 10;
  box.height = 4;
  box.rotation = 30;
  box.properties = {{"weight", "float", "", "2.5", {}}};
  // Starts as a copy of the box and keeps its name, type, place and rotation; size and properties
  // are reset below.
  MapObject line = box;
  line.id = 2;
  line.shape = ObjectShape::Polyline;
  line.points = {{0, 0}, {3.5, -1}, {7, 2}};
  line.width = line.height = 0;
  line.properties = {};
  MapObject sign;
  sign.id = 3;
  sign.shape = ObjectShape::Text;
  sign.text = ObjectText{"Keep <out> & away", "serif", 12, true, "#ff0000", true, false, true, false, false, "center", "bottom"};
  sign.width = 40;
  sign.height = 20;
  MapObject tile;
  tile.id = 4;
  tile.gid = 0x80000002u;
  tile.width = tile.height = 16;
  tile.visible = false;
  things.objects = {box, line, sign, tile};

  Layer group;
  group.kind = LayerKind::Group;
  group.id = 4;
  group.name = "group";
  // Layers are held by value, so things must be complete before it is copied into the group, and
  // the group before it is copied into the map.
  group.layers = {things};
  map.layers = {ground, group};
  return map;
}

// Runs a writer against a string stream and returns the text, so one helper serves maps and
// tilesets in either form.
template <typename Write>
std::string Printed(const Write& write) {
  std::ostringstream out;
  write(out);
  return out.str();
}

// Both printers say all the model holds: reading what they print gives the
// model back, and a map read from one form and printed in the other reads
// the same.
TEST(TiledReading, BothFormsReadBackWhatWasWritten) {
  for (const LayerEncoding encoding : {LayerEncoding::Csv, LayerEncoding::Base64, LayerEncoding::XmlTiles}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    const Map map = EveryKindOfMap(encoding);
    const std::string xml = Printed([&](std::ostream& out) { WriteMap(map, Form::Xml, out); });
    const TiledFile fromXml = ReadTiledFile(xml);
    EXPECT_EQ(fromXml.form, Form::Xml);
    // Stops the test here if a tileset was read, since std::get would throw on the wrong
    // alternative.
    ASSERT_TRUE(std::holds_alternative<Map>(fromXml.content));
    EXPECT_EQ(std::get<Map>(fromXml.content), map) << xml;

    // Prints the map that was read from XML, not the one built above, so the JSON check covers the
    // whole way through both forms.
    const std::string json = Printed([&](std::ostream& out) { WriteMap(std::get<Map>(fromXml.content), Form::Json, out); });
    const TiledFile fromJson = ReadTiledFile(json);
    EXPECT_EQ(fromJson.form, Form::Json);
    // The JSON form has no cells as elements: they are written as CSV.
    Map expected = map;
    if (encoding == LayerEncoding::XmlTiles) expected.layers[0].encoding = LayerEncoding::Csv;
    EXPECT_EQ(std::get<Map>(fromJson.content), expected) << json;
  }
}

TEST(TiledReading, ATilesetOnItsOwnReadsBackInBothForms) {
  // Copies the tileset out, as the map it belongs to is a temporary that is gone after this line.
  Tileset tileset = EveryKindOfMap(LayerEncoding::Csv).tilesets[1].tileset;
  // The map test covers an image with a transparent colour; here there is none, and it must still
  // be empty after reading.
  tileset.image->transparentColour.clear();
  for (const Form form : {Form::Xml, Form::Json}) {
    const std::string text = Printed([&](std::ostream& out) { WriteTileset(tileset, form, out); });
    const TiledFile read = ReadTiledFile(text);
    EXPECT_EQ(read.form, form);
    ASSERT_TRUE(std::holds_alternative<Tileset>(read.content));
    EXPECT_EQ(std::get<Tileset>(read.content), tileset) << text;
  }
}

// An infinite map's chunks keep their places, negative ones too.
TEST(TiledReading, AnInfiniteMapsChunksReadBack) {
  Map map = EveryKindOfMap(LayerEncoding::Csv);
  map.infinite = true;
  Layer& ground = map.layers[0];
  // An infinite layer has its cells in chunks. Cells left here would be part of the comparison
  // below.
  ground.cells.clear();
  ground.startX = -16;
  // Zero is also what reading the XML form leaves, so only startX has to be set by hand below.
  ground.startY = 0;
  // Each chunk is its column, row, width, height and then width times height cells: 2 * 2 = 4 in
  // the first, 2 * 1 = 2 in the second. The smallest column is -16, the same as startX.
  ground.chunks = {Chunk{-16, 0, 2, 2, {1, 2, 3, 4}}, Chunk{0, 16, 2, 1, {0x40000001u, 0}}};
  for (const Form form : {Form::Xml, Form::Json}) {
    const std::string text = Printed([&](std::ostream& out) { WriteMap(map, form, out); });
    Map read = std::get<Map>(ReadTiledFile(text).content);
    // Only the JSON form says where an infinite layer starts.
    if (form == Form::Xml) read.layers[0].startX = -16;
    EXPECT_EQ(read, map) << text;
  }
}

}  // namespace
}  // namespace tessaro::tiled
