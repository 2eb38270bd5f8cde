#include "Messages.h"

#include <algorithm>

namespace tessaro::messages {

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does
// (a stray continuation byte, a sequence cut short, an overlong form or a
// surrogate).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(text, at) : 0;
    // U+0080 to U+009F are controls too, which some terminals obey.
    const bool control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (length == 0 || control) {
      for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
        AppendEscaped(out, static_cast<unsigned char>(text[at + k]));
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

std::string PixelDataEndsEarly(std::uint64_t present, std::uint64_t declared) {
  return "the pixel data ends early: " + std::to_string(present) + " of " + std::to_string(declared) + " bytes";
}

std::string PngDataEndsEarly(std::uint64_t atByte, std::optional<std::uint64_t> rowsRead, std::uint64_t rows) {
  std::string text = "the PNG data ends early: at byte " + std::to_string(atByte);
  if (rowsRead) text += ", after " + std::to_string(*rowsRead) + " of " + std::to_string(rows) + " rows";
  return text;
}

std::string NotBmpOrPng(const std::string& looksLike) {
  return "not a BMP or PNG file (it looks like " + looksLike + ")";
}

std::string CannotCreateFolder(const std::string& folder, const std::string& reason) {
  return "Cannot create folder " + folder + ": " + reason;
}

std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason) {
  return "Cannot write into folder " + folder + ": " + reason;
}

std::string InternalError(const std::string& promise) { return "internal error: " + promise; }

std::string PngEncoderRefused(int code) {
  return "the PNG encoder refused a picture it was given (error " + std::to_string(code) + ")";
}

std::string Interrupted(std::size_t converted, std::size_t total) {
  return "interrupted; " + std::to_string(converted) + " of " + std::to_string(total) + " inputs converted";
}

std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells) {
  std::string line = std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
  if (partialCells != 0) line += ", " + std::to_string(partialCells) + " partial cells skipped";
  return line;
}

std::string OnlyOneFile(std::size_t given) {
  return "only one FILE can be opened, not " + std::to_string(given);
}

std::string UnknownOption(const std::string& argument) { return "unknown option '" + argument + "'"; }

std::string OptionNeedsValue(const std::string& option) { return option + " needs a value"; }

std::string FormatMustBe(const std::string& names, const std::string& value) {
  return "--format must be " + names + ", not '" + value + "'";
}

std::string TiledFormatMustBe(const std::string& names, const std::string& value) {
  return "--tiled-format must be " + names + ", not '" + value + "'";
}

std::string TransparentNeedsFormat(const std::string& names) { return "--ground transparent needs --format " + names; }

std::string TilesetNeedsName(const std::string& value) {
  return "--tileset needs a name without a folder (give the folder with -o), not '" + value + "'";
}

std::string AtlasTooTall(std::size_t tiles, int maxHeight, int side, std::size_t capacity, std::size_t tilesPerInput) {
  return "--tileset: " + std::to_string(tiles) + " tiles would make the atlas taller than " +
         std::to_string(maxHeight) + " pixels; at size " + std::to_string(side) + " it holds " +
         std::to_string(capacity) + " (" + std::to_string(capacity / tilesPerInput) + " inputs)";
}

std::string TerrainNamedTwice(const std::string& name) {
  return "--terrains: two inputs are named '" + name +
         "'; each terrain is named after its file and needs a name of its own";
}

std::string TooManyTerrains(std::size_t terrains, std::uint64_t tiles, int side, std::size_t capacity,
                            std::uint64_t terrainsThatFit) {
  return "--terrains: " + std::to_string(terrains) + " terrains make " + std::to_string(tiles) +
         " tiles, more than the atlas holds at size " + std::to_string(side) + " (" + std::to_string(capacity) +
         "); at most " + std::to_string(terrainsThatFit) + " terrains fit";
}

std::string GroundMustBe(const std::string& value) {
  return "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '" + value + "'";
}

std::string SizeMustBe(const std::string& value) {
  return "--size must be an even number from 4 to 1024, not '" + value + "'";
}

std::string JobsMustBe(const std::string& value) { return "--jobs must be a number from 1 to 256, not '" + value + "'"; }

std::string ShadeMustBe(const std::string& value) {
  return "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '" + value + "'";
}

std::string SameOutputNamesAs(const std::string& input) { return "same output names as " + input; }

std::string TilesetFileWouldOverwrite(const std::string& file) {
  return "the tileset file " + file + " would overwrite it; write the tileset elsewhere with -o DIR";
}

std::string SliceMustBe(const std::string& value) {
  return "--slice must be WxH, WxH+SPACING or WxH+SPACING+MARGIN in pixels, not '" + value + "'";
}

std::string NoWholeCell(std::uint64_t cellWidth, std::uint64_t cellHeight, std::uint64_t width, std::uint64_t height) {
  return "no whole " + std::to_string(cellWidth) + "x" + std::to_string(cellHeight) + " cell fits the " +
         std::to_string(width) + "x" + std::to_string(height) + " picture";
}

std::string TooManyCells(std::uint64_t columns, std::uint64_t rows) {
  return "the sheet has too many cells to slice at once (" + std::to_string(columns) + " x " + std::to_string(rows) +
         ")";
}

std::string TilesetFull(std::uint64_t capacity) {
  return "the tileset would hold more than " + std::to_string(capacity) + " tiles, more than its atlas can";
}

std::string SideCellsDiffer(const std::string& sideFile) {
  return "its side texture " + sideFile + " is not cut into the same whole cells";
}

std::string InSideTexture(const std::string& sideFile, const std::string& message) {
  return "its side texture " + sideFile + ": " + message;
}

std::string SampleMapShowsPairs(std::size_t shown, std::size_t total, int maxSide) {
  return "the sample map shows the first " + std::to_string(shown) + " of " + std::to_string(total) +
         " pairs of terrains, so that its preview stays within " + std::to_string(maxSide) + " pixels a side";
}

std::string SampleMapShows(std::size_t shown, std::size_t total, int maxSide) {
  return "the sample map shows the first " + std::to_string(shown) + " of " + std::to_string(total) +
         " tiles, so that its preview stays within " + std::to_string(maxSide) + " pixels a side";
}

namespace {

// A value from a file, as a message shows it: the start of a long one, cut
// between characters, never inside one.
std::string Shown(const std::string& value) {
  constexpr std::size_t kShown = 40;
  if (value.size() <= kShown) return Printable(value);
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return Printable(value.substr(0, cut)) + "...";
}

std::string Quoted(const std::string& name) { return "'" + Shown(name) + "'"; }

}  // namespace

std::string TiledXmlNotWellFormed(std::uint64_t atByte) {
  return "not a valid Tiled file: the XML is not well-formed at byte " + std::to_string(atByte);
}

std::string TiledJsonNotValid(std::uint64_t atByte) {
  return "not a valid Tiled file: the JSON is not valid at byte " + std::to_string(atByte);
}

std::string TiledJsonNumberTooLarge(const std::string& number, std::uint64_t atByte) {
  return "not a valid Tiled file: the number " + Quoted(number) + " at byte " + std::to_string(atByte) +
         " is too large";
}

std::string TiledJsonNestedTooDeeply(int levels) {
  return "not a valid Tiled file: its JSON values are nested more than " + std::to_string(levels) + " deep";
}

std::string TiledJsonTooLarge(std::uint64_t maxBytes) {
  return "the file holds more values than the " + std::to_string(maxBytes >> 20) +
         " MB a map or tileset is read into";
}

std::string TiledTextInUtf16() {
  return "not a Tiled map or tileset (text in UTF-16; maps and tilesets are read in UTF-8)";
}

std::string TiledReferenceNotAName(const std::string& element, const std::string& attribute, const std::string& value) {
  return "not a valid Tiled file: the " + element + " " + Quoted(attribute) + " " + Quoted(value) +
         " holds a control character, which no file name holds";
}

std::string TiledDataNotOneText(const std::string& layer) {
  return "the layer " + Quoted(layer) + " has broken data: it is not one text (a comment, CDATA or an element splits it)";
}

std::string TiledXmlDuplicateAttribute(const std::string& element, const std::string& attribute) {
  return "not a valid Tiled file: an element <" + Shown(element) + "> has the attribute " + Quoted(attribute) + " twice";
}

std::string TiledXmlForbiddenCharacter(std::uint64_t atByte) {
  return "not a valid Tiled file: the XML holds a character that XML forbids at byte " + std::to_string(atByte);
}

std::string LaidDownValueTooLarge(const std::string& value, const std::string& owner) {
  return "the " + value + " of " + owner + " is too large to be laid down as floors";
}

std::string LayerOwner(const std::string& layer) { return "the layer " + Quoted(layer); }

std::string ObjectOwner(int object) { return "object " + std::to_string(object); }

std::string NotAMapOrTileset(const std::string& root) { return "not a Tiled map or tileset (" + Shown(root) + ")"; }

std::string TiledValueInvalid(const std::string& element, const std::string& attribute, const std::string& value) {
  return "not a valid Tiled file: the " + element + " " + Quoted(attribute) + " is " + Quoted(value);
}

std::string TiledValueMissing(const std::string& element, const std::string& attribute) {
  return "not a valid Tiled file: a " + element + " has no " + Quoted(attribute);
}

std::string NestedTooDeeply(int levels) {
  return "its groups or class properties are nested more than " + std::to_string(levels) + " deep";
}

std::string MapTooLarge(std::uint64_t maxCells) {
  return "the map's tile layers hold more than " + std::to_string(maxCells) + " cells, more than can be converted";
}

std::string TiledFileTooLarge(std::uint64_t maxBytes) {
  return "the file is larger than " + std::to_string(maxBytes >> 20) + " MB, more than a map or tileset is read";
}

std::string BrokenLayerData(const std::string& layer, const std::string& detail) {
  return "the layer " + Quoted(layer) + " has broken data: " + detail;
}

std::string HoldsCells(std::uint64_t found, std::uint64_t declared) {
  return "it holds " + std::to_string(found) + " cells, not " + std::to_string(declared);
}

std::string HoldsMoreCells(std::uint64_t declared) {
  return "it holds more than the " + std::to_string(declared) + " cells it declares";
}

std::string HoldsBytes(std::uint64_t found, std::uint64_t declared) {
  return "it holds " + std::to_string(found) + " bytes, not " + std::to_string(declared);
}

std::string NotATileNumber(const std::string& text) { return Quoted(text) + " is not a tile number"; }

std::string UnknownEncoding(const std::string& encoding) { return "its encoding " + Quoted(encoding) + " is unknown"; }

std::string UnknownCompression(const std::string& compression) {
  return "its compression " + Quoted(compression) + " is unknown";
}

std::string DecompressesToMore(std::uint64_t declared) {
  return "it decompresses to more than the " + std::to_string(declared) + " bytes its cells take";
}

std::string DecompressesToFewer(std::uint64_t found, std::uint64_t declared) {
  return "it decompresses to " + std::to_string(found) + " bytes, not " + std::to_string(declared);
}

std::string MapNotSquareGrid(const std::string& orientation) {
  const std::string what = orientation == "isometric" ? "already isometric" : orientation;
  return "the map is " + (what.empty() ? std::string("of no orientation") : Shown(what)) +
         "; only square-grid maps can be laid down as floors";
}

std::string MapCellsNotSquare(int width, int height) {
  return "the map's cells are " + std::to_string(width) + "x" + std::to_string(height) +
         "; only square-grid maps can be laid down as floors";
}

std::string TilesNotSquare(const std::string& tileset, int width, int height) {
  return "the tileset " + tileset + " has tiles of " + std::to_string(width) + "x" + std::to_string(height) +
         "; only square tiles can be laid down as floors";
}

std::string TilesetIsCollection(const std::string& tileset) {
  return "the tileset " + tileset +
         " is a collection of images; only tilesets cut from one picture can be laid down as floors";
}

std::string SideNeedsSize(int side) {
  return "its tiles are " + std::to_string(side) +
         " pixels a side; floors need an even side from 4 to 1024: give one with --size";
}

std::string TilesetAtTwoSizes(const std::string& tileset) {
  return "the tileset " + tileset +
         " is used by maps of different tile sizes; convert them in separate runs or give --size";
}

std::string TileOutsideTilesets(const std::string& layer, long long x, long long y, std::uint32_t gid) {
  return "cell " + std::to_string(x) + "," + std::to_string(y) + " of the layer " + Quoted(layer) + " shows tile " +
         std::to_string(gid) + ", which no tileset of the map holds";
}

std::string ObjectTileOutsideTilesets(int object, std::uint32_t gid) {
  return "object " + std::to_string(object) + " shows tile " + std::to_string(gid) +
         ", which no tileset of the map holds";
}

std::string TooManyTiles(std::uint64_t maxGid) {
  return "its tilesets with their flipped tiles would need tile numbers beyond " + std::to_string(maxGid);
}

std::string TilesetTooLargeForAtlas(const std::string& tileset, std::uint64_t tiles, int side, std::uint64_t capacity) {
  return "the tileset " + tileset + " would hold " + std::to_string(tiles) + " floors, more than an atlas holds at size " +
         std::to_string(side) + " (" + std::to_string(capacity) + ")";
}

std::string EmbeddedTileset(const std::string& name) { return Quoted(name); }

std::string TilesetUnreadable(const std::string& file, const std::string& reason) {
  return "the tileset " + file + " cannot be read: " + reason;
}

std::string TilesetPictureUnreadable(const std::string& file, const std::string& reason) {
  return "the tileset picture " + file + " cannot be read: " + reason;
}

std::string TilesetPictureTooSmall(const std::string& file, std::uint64_t holds, std::uint64_t declared) {
  return "the tileset picture " + file + " holds " + std::to_string(holds) + " tiles, fewer than the " +
         std::to_string(declared) + " its tileset declares";
}

std::string ImageLayerLeftOut(const std::string& layer) {
  return "the image layer " + Quoted(layer) + " is left out: an image layer cannot be laid down as floors";
}

std::string TemplateObjectLeftOut(int object, const std::string& name) {
  return "object " + std::to_string(object) + (name.empty() ? "" : " " + Quoted(name)) +
         " is left out: objects made from templates are not converted";
}

std::string CollisionShapesLeftOut(const std::string& tileset, const std::vector<std::uint32_t>& tiles) {
  std::string list;
  for (std::size_t at = 0; at < tiles.size() && at < 20; ++at) list += (at > 0 ? ", " : "") + std::to_string(tiles[at]);
  if (tiles.size() > 20) list += " and " + std::to_string(tiles.size() - 20) + " more";
  return "the collision shapes of tile" + std::string(tiles.size() > 1 ? "s " : " ") + list + " of the tileset " +
         tileset + " are left out: they cannot be laid down as floors";
}

std::string FilesWouldReplaceInput(const std::string& file) {
  return "its converted files would replace " + file + "; write them elsewhere with -o DIR";
}

std::string NotForTiledFiles(const std::string& option) { return option + " does not apply to Tiled maps and tilesets"; }

std::string PngTooManyPixels(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
  return "the PNG picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than the " +
         std::to_string(maxPixels) + " a PNG picture may have";
}

}  // namespace tessaro::messages
