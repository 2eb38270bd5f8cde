/*
 * Builds the wording of errors about map and tileset files; it only returns strings, and the
 * callers throw them. Text taken from a file goes through Shown or Quoted, which limit its length.
 * Details about a layer's cells are phrases starting with what is wrong, made to be completed by
 * BrokenLayerData.
 */
#include "TiledMessages.h"

#include "ImagingMessages.h"

namespace tessaro::messages {

// The limit counts bytes of the raw value, before Printable sees it, so a shortened text is at
// most 40 bytes of the file's own plus the dots.
std::string Shown(const std::string& value) {
  constexpr std::size_t kShown = 40;
  if (value.size() <= kShown) return Printable(value);
  // The byte at the cut is the first one dropped. While it is a UTF-8 continuation byte the cut
  // moves back, so a two-byte character at bytes 39 and 40 is dropped whole and 39 bytes stay.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return Printable(value.substr(0, cut)) + "...";
}

std::string Quoted(const std::string& name) { return "'" + Shown(name) + "'"; }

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
  // The shift turns bytes into whole megabytes and drops any fraction, so a limit should be a
  // multiple of 1 << 20 to be shown exactly.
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

// The argument is a phrase such as kJsonArray, hence no quotes. Shown applies to it as well, so a
// phrase longer than 40 bytes loses its end.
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

// CellBudget::Take passes the limit for the whole map, 67108864, not what is left of it when a
// layer is refused.
std::string MapTooLarge(std::uint64_t maxCells) {
  return "the map's tile layers hold more than " + std::to_string(maxCells) + " cells, more than can be converted";
}

std::string TiledFileTooLarge(std::uint64_t maxBytes) {
  return "the file is larger than " + std::to_string(maxBytes >> 20) + " MB, more than a map or tileset is read";
}

// The detail is added as it is, so a builder that puts file text into one must shorten it itself,
// as NotATileNumber does through Quoted. Three cells of four in 'Ground' read "the layer 'Ground'
// has broken data: it holds 3 cells, not 4".
std::string BrokenLayerData(const std::string& layer, const std::string& detail) {
  return "the layer " + Quoted(layer) + " has broken data: " + detail;
}

std::string HoldsCells(std::uint64_t found, std::uint64_t declared) {
  return "it holds " + std::to_string(found) + " cells, not " + std::to_string(declared);
}

// Gives no found count, because CellsFromCsv stops at the first extra cell without counting the
// rest.
std::string HoldsMoreCells(std::uint64_t declared) {
  return "it holds more than the " + std::to_string(declared) + " cells it declares";
}

// Counts bytes, since decoded data may end inside a cell: 15 bytes for four cells read "it holds
// 15 bytes, not 16".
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

}  // namespace tessaro::messages
