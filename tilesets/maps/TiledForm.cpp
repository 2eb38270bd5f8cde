#include "TiledForm.h"

#include <algorithm>
#include <string_view>

namespace tessaro::maps {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin(), [](char c, std::uint8_t b) {
           return static_cast<std::uint8_t>(c) == b;
         });
}

bool IsSpace(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

std::optional<TiledFormat> FormStartingWith(std::uint8_t first) {
  if (first == '<') return TiledFormat::Xml;
  // A JSON array is no map or tileset, but the reader says so.
  if (first == '{' || first == '[') return TiledFormat::Json;
  return std::nullopt;
}

// The first character of UTF-16 text (after its byte order mark and any
// spaces) when it is ASCII, in the byte order the mark or the zero bytes
// tell.
std::optional<std::uint8_t> FirstUtf16Character(std::span<const std::uint8_t> bytes) {
  bool bigEndian = false;
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
    bigEndian = bytes[0] == 0xFE;
    bytes = bytes.subspan(2);
  } else if (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0)) {
    bigEndian = bytes[0] == 0;
  } else {
    return std::nullopt;
  }
  for (; bytes.size() >= 2; bytes = bytes.subspan(2)) {
    const std::uint8_t high = bigEndian ? bytes[0] : bytes[1];
    const std::uint8_t low = bigEndian ? bytes[1] : bytes[0];
    if (high != 0) return std::nullopt;
    if (!IsSpace(low)) return low;
  }
  return std::nullopt;
}

}  // namespace

bool IsUtf16Text(std::span<const std::uint8_t> firstBytes) {
  const auto first = FirstUtf16Character(firstBytes);
  return first && FormStartingWith(*first).has_value();
}

std::optional<TiledFormat> TiledFormOf(std::span<const std::uint8_t> firstBytes) {
  if (const auto first = FirstUtf16Character(firstBytes)) return FormStartingWith(*first);
  std::span<const std::uint8_t> bytes = firstBytes;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes = bytes.subspan(3);
  while (!bytes.empty() && IsSpace(bytes[0])) bytes = bytes.subspan(1);
  if (StartsWith(bytes, "<?xml") || StartsWith(bytes, "<map") || StartsWith(bytes, "<tileset")) return TiledFormat::Xml;
  if (StartsWith(bytes, "{") || StartsWith(bytes, "[")) return TiledFormat::Json;
  return std::nullopt;
}

}  // namespace tessaro::maps
