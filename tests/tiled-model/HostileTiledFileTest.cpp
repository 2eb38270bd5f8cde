// Maps and tilesets made to break the readers: values nested far deeper than
// any map nests them, names that the system would read as other names, text
// that XML forbids or splits, numbers past a double, other encodings. Each
// is refused with what is wrong, in our words, and nothing recurses as deep
// as the file nests.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "ImageError.h"
#include "ReadError.h"
#include "TiledForms.h"
#include "TiledMessages.h"
#include "TiledReading.h"

namespace tessaro::tiled {
namespace {

using namespace std::string_literals;

using testing::ReadError;

// `depth` arrays, one in the other.
std::string DeepArray(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// `members` continues the object, so it starts with its own comma, or is empty for a sound map
// without layers. The fixed part is 90 bytes long, and the byte offset expected for a number past
// a double counts on that length.
std::string JsonMap(const std::string& members) {
  return R"({"type":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":8,"tileheight":8)" + members + "}";
}

// A layer with no data of its own: the caller adds `data` and whatever else follows the height,
// again with a leading comma. Two cells make it full.
std::string JsonLayer(const std::string& members) {
  return JsonMap(R"(,"layers":[{"type":"tilelayer","name":"ground","width":2,"height":1)" + members + "}]");
}

std::string JsonTileset(const std::string& members) {
  return R"({"type":"tileset","name":"t","tilewidth":8,"tileheight":8,"image":"t.png")" + members + "}";
}

// The declaration with its line feed takes 22 bytes and the opening map tag 80, so `inside` starts
// at offset 102. Expected positions such as 123 and 132 are counted from there and shift with any
// change to this text.
std::string XmlMap(const std::string& inside) {
  return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" "
         "tileheight=\"8\">" +
         inside + "</map>";
}

// `data` is pasted in unescaped and holds the whole element, tags included, so a case can also put
// a comment in front of it.
std::string XmlLayer(const std::string& data) {
  return XmlMap("<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\">" + data + "</layer>");
}

// One refused file: `name` labels the case in a failure, and `error` is the complete message, not
// a part of it.
struct Case {
  std::string name;
  std::string text;
  std::string error;
};

// EXPECT rather than ASSERT, so one wrong message does not hide the cases after it; the trace says
// which case a failure belongs to.
void ExpectRefusals(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadError(c.text), c.error);
  }
}

// A hundred thousand levels: far past any stack if anything recursed
// through them.
constexpr int kDeep = 100000;

TEST(HostileTiledFile, DeeplyNestedJsonIsRefusedWhereverItStands) {
  // One message serves every case although the nests start at different offsets, so the number in
  // it is no position. The brackets are balanced, which leaves the depth as the thing to refuse.
  const std::string tooDeep = messages::TiledJsonNestedTooDeeply(144);
  ExpectRefusals({
      {"a map's width", JsonMap(",\"nextlayerid\":" + DeepArray(kDeep)), tooDeep},
      {"a layer's property", JsonLayer(R"(,"data":[0,0],"properties":[{"name":"p","value":)" + DeepArray(kDeep) + "}]"),
       tooDeep},
      {"a data cell", JsonLayer(",\"data\":[0," + DeepArray(kDeep) + "]"), tooDeep},
      {"a layer", JsonMap(",\"layers\":[" + DeepArray(kDeep) + "]"), tooDeep},
      {"a Wang id", JsonTileset(R"(,"wangsets":[{"name":"w","wangtiles":[{"tileid":0,"wangid":)" + DeepArray(kDeep) + "}]}]"),
       tooDeep},
      {"an object key's value", JsonMap(std::string(",\"x\":") + std::string(kDeep, '[') + "{}" + std::string(kDeep, ']')),
       tooDeep},
  });
}

// Values that are no cells count against the document's budget as they are
// parsed: 20 million of them take more than it, however flat, and are
// refused before the tree grows past it.
TEST(HostileTiledFile, MoreValuesThanTheBudgetAreRefused) {
  std::string values;
  // The text comes to 39,999,999 bytes, one digit and then two bytes for each further value; 40
  // MiB reserved up front spares the string from regrowing on the way.
  values.reserve(std::size_t{40} << 20);
  // Spread over 20 million values, 256 MB leaves about 13 bytes for each. Should a parsed value
  // ever cost less than that, this count has to rise for the test to reach the budget.
  for (int value = 0; value < 20'000'000; ++value) values += value == 0 ? "0" : ",0";
  EXPECT_EQ(ReadError(JsonMap(",\"properties\":[" + values + "]")),
            "the file holds more values than the 256 MB a map or tileset is read into");
}

// A depth of 100 passes the nesting check, so the complaint is about the kind of value. In the
// Wang id each of the eight entries is shortened by itself. The long text is cut after 40
// characters, its opening quote among them, hence 39 letters; it gives `width` a second time, and
// the error quotes this later value.
TEST(HostileTiledFile, ValuesOfTheWrongKindAreQuotedFlat) {
  // Nested within the limit, a value is shown as "[...]" and never printed
  // whole.
  ExpectRefusals({
      {"a width of arrays", JsonMap(",\"nextlayerid\":" + DeepArray(100)),
       "not a valid Tiled file: the map 'nextlayerid' is '[...]'"},
      {"a cell of an object", JsonLayer(R"(,"data":[0,{"a":[1,2]}])"),
       "the layer 'ground' has broken data: '{...}' is not a tile number"},
      {"a Wang id of arrays", JsonTileset(R"(,"wangsets":[{"name":"w","colors":[{"name":"a"}],"wangtiles":[{"tileid":0,"wangid":[[0],0,0,0,0,0,0,0]}]}])"),
       "not a valid Tiled file: the wangtile 'wangid' is '[...],0,0,0,0,0,0,0'"},
      {"a long text", JsonMap(",\"width\":\"" + std::string(1000, 'y') + "\""),
       "not a valid Tiled file: the map 'width' is '\"" + std::string(39, 'y') + "...'"},
  });
}

// A C string ends at a NUL, so `t.png\0.tmj` would open `t.png`. The messages show such bytes as
// `\x00` or `\x0a`. The line feed is written as a reference because XML turns a raw one in an
// attribute into a space. The escape byte is already forbidden by XML itself, so that case gets a
// position instead: 102 bytes before the tileset tag and 30 within it make 132.
TEST(HostileTiledFile, ReferencesThatTheSystemWouldReadAsOtherNamesAreRefused) {
  ExpectRefusals({
      {"a NUL in a JSON picture", JsonTileset("").replace(JsonTileset("").find("t.png"), 5, "t.png\\u0000.tmj"),
       "not a valid Tiled file: the tileset 'image' 't.png\\x00.tmj' holds a control character, which no file name holds"},
      {"a NUL in a JSON tileset reference", JsonMap(R"(,"tilesets":[{"firstgid":1,"source":"a\u0000b.tsj"}])"),
       "not a valid Tiled file: the tileset 'source' 'a\\x00b.tsj' holds a control character, which no file name holds"},
      {"a line feed in an XML picture",
       "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png&#10;x.png\"/></tileset>",
       "not a valid Tiled file: the image 'source' 't.png\\x0ax.png' holds a control character, which no file name holds"},
      {"an escape in an XML tileset reference", XmlMap("<tileset firstgid=\"1\" source=\"\x1b[2Jt.tsx\"/>"),
       messages::TiledXmlForbiddenCharacter(132)},
  });
}

// An array, not a pointer, so that `sizeof` still knows the length past the NUL in the middle; the
// user takes one off for the terminator.
constexpr char kRawNul[] = "<layer id=\"1\" name=\"a\0b\" width=\"2\" height=\"1\"/>";

// The forbidden characters all stand right after `name="a`, 21 bytes into the layer tag, so each
// is reported at 102 + 21 = 123; for a reference that is the place of its `&`.
TEST(HostileTiledFile, XmlThatTheEditorRefusesIsRefused) {
  // Joined up, the CSV pieces would read `1,2` and fill the 2 x 1 layer exactly, so it is the
  // split alone that is refused.
  const std::string split = "the layer 'ground' has broken data: it is not one text (a comment, CDATA or an element splits it)";
  ExpectRefusals({
      {"CSV continued after a comment", XmlLayer("<data encoding=\"csv\">1,<!-- two -->2</data>"), split},
      {"CSV continued in CDATA", XmlLayer("<data encoding=\"csv\">1,<![CDATA[2]]></data>"), split},
      {"base64 around an element", XmlLayer("<data encoding=\"base64\">AQAA<b/>AAIAAAA=</data>"), split},
      {"a duplicate attribute", XmlMap("<layer id=\"1\" name=\"a\" name=\"b\" width=\"2\" height=\"1\"/>"),
       "not a valid Tiled file: an element <layer> has the attribute 'name' twice"},
      {"a reference to NUL", XmlMap("<layer id=\"1\" name=\"a&#0;b\" width=\"2\" height=\"1\"/>"),
       messages::TiledXmlForbiddenCharacter(123)},
      {"a hexadecimal reference to NUL", XmlMap("<layer id=\"1\" name=\"a&#x00;b\" width=\"2\" height=\"1\"/>"),
       messages::TiledXmlForbiddenCharacter(123)},
      {"a reference to a surrogate", XmlMap("<layer id=\"1\" name=\"a&#xD800;\" width=\"2\" height=\"1\"/>"),
       messages::TiledXmlForbiddenCharacter(123)},
      {"a raw NUL", XmlMap(std::string(kRawNul, sizeof kRawNul - 1)),
       messages::TiledXmlForbiddenCharacter(123)},
  });
}

// Wherever it stands among plain text, the first forbidden character is
// the one named: at every place within and across eight-byte words.
TEST(HostileTiledFile, TheFirstForbiddenCharacterIsNamedWhereverItStands) {
  // The NUL needs the count constructor, since a string made from the literal "\0" would be empty.
  // DEL is allowed in XML 1.0, so in the last entry the reference behind it is the first forbidden
  // character.
  for (const std::string& forbidden : {std::string(1, '\0'), std::string("\x1b"), std::string("&#1;"), std::string("\x7f&#0;")}) {
    // Forty consecutive places put the character at each of the eight offsets in a word five
    // times, with at least 21 plain letters still behind it.
    for (std::size_t place = 0; place < 40; ++place) {
      std::string name(60, 'a');
      name.insert(place, forbidden);
      // A comment before it hides a reference but not a control byte.
      const std::string text = XmlMap("<!-- &#0; --><layer id=\"1\" name=\"" + name + "\" width=\"2\" height=\"1\"/>");
      // The leading comment holds `&#0;` too, so the search for that reference starts at the
      // attribute. At place 0 the name begins at offset 135, which is the answer for the NUL; with
      // DEL in front it is 136.
      const std::size_t expected = forbidden == "\x7f&#0;" ? text.find("&#0;", text.find("name=")) : text.find(forbidden);
      SCOPED_TRACE(std::to_string(place) + " " + std::to_string(expected));
      EXPECT_EQ(ReadError(text), messages::TiledXmlForbiddenCharacter(expected));
    }
  }
}

TEST(HostileTiledFile, WhatIsOnlyTextInXmlIsLeftToBeText) {
  // A reference in a comment or CDATA is no character, and a single CDATA
  // section is the layer's one text.
  const std::string map = XmlLayer("<!-- &#0; --><data encoding=\"csv\"><![CDATA[1,0]]></data>");
  // The same reference that is refused in an attribute must not stop the reading here.
  const TiledFile file = ReadTiledFile(map);
  EXPECT_EQ(std::get<Map>(file.content).layers.at(0).cells, (std::vector<std::uint32_t>{1, 0}));
}

// An entry may be as high as the number of colours in its set, and 0 is accepted besides. With one
// colour the 2 in the id is out of range; with two colours the same id is read unchanged.
TEST(HostileTiledFile, WangColoursPastTheSetsColoursAreRefused) {
  const std::string colours = "<wangcolor name=\"sand\" color=\"#ff0000\" tile=\"-1\" probability=\"1\"/>";
  const std::string xml = "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><wangsets><wangset name=\"w\" type=\"corner\">" +
                          colours + "<wangtile tileid=\"0\" wangid=\"0,1,0,2,0,1,0,1\"/></wangset></wangsets></tileset>";
  ExpectRefusals({
      {"XML", xml, "not a valid Tiled file: the wangtile 'wangid' is '0,1,0,2,0,1,0,1'"},
      {"JSON",
       JsonTileset(R"(,"wangsets":[{"name":"w","type":"corner","colors":[{"name":"sand"}],"wangtiles":[{"tileid":0,"wangid":[0,1,0,2,0,1,0,1]}]}])"),
       "not a valid Tiled file: the wangtile 'wangid' is '0,1,0,2,0,1,0,1'"},
  });
  // The set's own colours are read.
  const TiledFile file = ReadTiledFile(
      JsonTileset(R"(,"wangsets":[{"name":"w","type":"corner","colors":[{"name":"a"},{"name":"b"}],"wangtiles":[{"tileid":0,"wangid":[0,1,0,2,0,1,0,1]}]}])"));
  EXPECT_EQ(std::get<Tileset>(file.content).wangSets.at(0).tiles.at(0).wangId, (WangId{0, 1, 0, 2, 0, 1, 0, 1}));
}

TEST(HostileTiledFile, NumbersPastADoubleAreRefusedInOurWords) {
  // The largest double is about 1.8e308. The JSON number is named by its offset, 90 bytes of map
  // and 19 of `,"parallaxoriginx":` making 109, while the XML one is named by its attribute.
  ExpectRefusals({
      {"JSON", JsonMap(",\"parallaxoriginx\":1e400"), "not a valid Tiled file: the number '1e400' at byte 109 is too large"},
      {"XML", XmlMap("<layer id=\"1\" name=\"a\" width=\"2\" height=\"1\" offsetx=\"-1e400\"/>"),
       "not a valid Tiled file: the layer 'offsetx' is '-1e400'"},
  });
}

// Good for ASCII alone, where the high byte of each unit is zero: `<` becomes 3C 00 in
// little-endian order and 00 3C in big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian, bool mark) {
  std::string text = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  // The braces matter: with parentheses, '\0' and `c` would be taken as a count and a character,
  // giving an empty string.
  for (const char c : ascii) text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return text;
}

TEST(HostileTiledFile, OtherEncodingsAndJsonArraysSayWhatTheyAre) {
  const std::string map = XmlMap("");
  const std::string utf16 = messages::TiledTextInUtf16();
  ExpectRefusals({
      {"UTF-16 with a mark, little-endian", Utf16(map, false, true), utf16},
      {"UTF-16 with a mark, big-endian", Utf16(map, true, true), utf16},
      {"UTF-16 without a mark", Utf16(map, false, false), utf16},
      {"UTF-16 JSON", Utf16(JsonMap(""), true, false), utf16},
      {"a JSON array", "[" + JsonMap("") + "]",
       "not a Tiled map or tileset (a JSON array, not an object)"},
  });
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
  EXPECT_EQ(FormOf(bytes), Form::Xml);
  // Kept in a named variable because the span below only points into it. The form is still XML
  // here, although reading the same text is refused for its encoding.
  const std::string wide = Utf16(map, false, true);
  EXPECT_EQ(FormOf(std::span(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size())), Form::Xml);
}

}  // namespace
}  // namespace tessaro::tiled
