/*
 * Turns the cells of a tile layer from CSV or base64 text into 32-bit numbers and back. The
 * encoding is looked up first and stored in the layer, because the compression lookup reads it
 * there. The readers then take the text and the expected cell count, and data that does not fit
 * ends in Refuse, which throws an ImageError naming the layer.
 */
#include "LayerData.h"

#include <charconv>

#include "Base64.h"
#include "ImageError.h"
#include "LayerCompression.h"
#include "TiledMessages.h"

namespace tessaro::tiled {
namespace {

[[noreturn]] void Refuse(const std::string& layer, const std::string& detail) {
  throw ImageError(messages::BrokenLayerData(layer, detail));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// The text a message shows for what stood where a number should: a few
// characters, enough to find it.
std::string Excerpt(std::string_view text, std::size_t at) {
  constexpr std::size_t kShown = 12;
  std::size_t end = at;
  while (end < text.size() && end - at < kShown && text[end] != ',' && !IsSpace(text[end])) ++end;
  // A comma standing where a number should be still shows as one character: in "1,,2" the message
  // quotes the second comma.
  return std::string(text.substr(at, end == at ? 1 : end - at));
}

std::uint32_t LittleEndianAt(const std::uint8_t* at) {
  // Each byte is widened before its shift: a plain byte promotes to signed int, where 128 or more
  // shifted by 24 reaches the sign bit. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
}

std::vector<std::uint32_t> CellsFromBytes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint32_t> cells(bytes.size() / 4);
  for (std::size_t cell = 0; cell < cells.size(); ++cell) cells[cell] = LittleEndianAt(&bytes[cell * 4]);
  return cells;
}

std::vector<std::uint8_t> BytesOfCells(const std::vector<std::uint32_t>& cells) {
  std::vector<std::uint8_t> bytes(cells.size() * 4);
  for (std::size_t cell = 0; cell < cells.size(); ++cell)
    for (unsigned byte = 0; byte < 4; ++byte) bytes[cell * 4 + byte] = static_cast<std::uint8_t>(cells[cell] >> (8 * byte));
  return bytes;
}

}  // namespace

LayerEncoding LayerEncodingNamed(const std::string& name, const std::string& layer,
                                 std::optional<LayerEncoding> unnamed) {
  if (name.empty() && unnamed) return *unnamed;
  if (name == "csv") return LayerEncoding::Csv;
  if (name == "base64") return LayerEncoding::Base64;
  Refuse(layer, messages::UnknownEncoding(name));
}

LayerCompression LayerCompressionNamed(const std::string& name, const Layer& layer) {
  LayerCompression compression = LayerCompression::None;
  if (name == "zlib")
    compression = LayerCompression::Zlib;
  else if (name == "gzip")
    compression = LayerCompression::Gzip;
  else if (name == "zstd")
    compression = LayerCompression::Zstd;
  else if (!name.empty())
    Refuse(layer.name, messages::UnknownCompression(name));
  if (compression != LayerCompression::None && layer.encoding != LayerEncoding::Base64)
    Refuse(layer.name, messages::kCompressedButNotBase64);
  return compression;
}

std::vector<std::uint32_t> CellsFromCsv(std::string_view text, std::size_t count, const std::string& layer) {
  std::vector<std::uint32_t> cells;
  cells.reserve(count);
  std::size_t at = SkipSpace(text, 0);
  while (at < text.size()) {
    // Tested before parsing, so the vector stays within its reservation and text with too many
    // numbers is refused at the first extra one.
    if (cells.size() == count) Refuse(layer, messages::HoldsMoreCells(count));
    std::uint32_t cell = 0;
    // The unsigned target makes from_chars refuse a minus sign; 4294967296, one past the largest
    // value, comes back as an error too.
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), cell);
    if (error != std::errc()) Refuse(layer, messages::NotATileNumber(Excerpt(text, at)));
    cells.push_back(cell);
    at = SkipSpace(text, static_cast<std::size_t>(stop - text.data()));
    if (at == text.size()) break;
    if (text[at] != ',') Refuse(layer, messages::NotATileNumber(Excerpt(text, at)));
    at = SkipSpace(text, at + 1);
  }
  if (cells.size() != count) Refuse(layer, messages::HoldsCells(cells.size(), count));
  return cells;
}

std::vector<std::uint32_t> CellsFromBase64(std::string_view text, LayerCompression compression, std::size_t count,
                                           const std::string& layer) {
  const auto decoded = DecodeBase64(text);
  if (!decoded) Refuse(layer, messages::kNotBase64);
  if (compression != LayerCompression::None) {
    // Decompressed straight into the cells, then read in place: the
    // layer's memory is its cells once, not twice.
    std::vector<std::uint32_t> cells(count);
    const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(cells.data()), count * 4);
    DecompressInto(*decoded, compression, bytes, layer);
    // Each cell is read from its own four bytes and written over the same four, so no later cell
    // is disturbed. On a little-endian machine the values do not change.
    for (std::size_t cell = 0; cell < count; ++cell) cells[cell] = LittleEndianAt(bytes.data() + cell * 4);
    return cells;
  }
  // The exact size also means that CellsFromBytes divides by 4 without a remainder.
  if (decoded->size() != count * 4) Refuse(layer, messages::HoldsBytes(decoded->size(), count * 4));
  return CellsFromBytes(*decoded);
}

std::string CsvOfCells(const std::vector<std::uint32_t>& cells, int width) {
  std::string text;
  text.reserve(cells.size() * 4 + 1);
  text += '\n';
  // Without a positive width all cells form one row. If there are no cells either, the row length
  // is 0, but the loop with the modulo does not run.
  const std::size_t rowLength = width > 0 ? static_cast<std::size_t>(width) : cells.size();
  char digits[16];
  for (std::size_t at = 0; at < cells.size(); ++at) {
    const auto end = std::to_chars(std::begin(digits), std::end(digits), cells[at]).ptr;
    text.append(digits, end);
    // The comma comes before the line break and is left out after the last cell: 1 to 4 at width 2
    // give "\n1,2,\n3,4\n".
    if (at + 1 < cells.size()) text += ',';
    if ((at + 1) % rowLength == 0) text += '\n';
  }
  return text;
}

std::string Base64OfCells(const std::vector<std::uint32_t>& cells, LayerCompression compression, int level) {
  return EncodeBase64(Compress(BytesOfCells(cells), compression, level));
}

}  // namespace tessaro::tiled
