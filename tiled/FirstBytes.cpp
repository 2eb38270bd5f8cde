#include "FirstBytes.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace tessaro::tiled {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin(), [](char c, std::uint8_t b) {
           return static_cast<std::uint8_t>(c) == b;
         });
}

bool IsSpace(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }

bool OpensXml(std::uint8_t first) { return first == '<'; }

// A JSON array is no map or tileset, but the reader says so.
bool OpensJson(std::uint8_t first) { return first == '{' || first == '['; }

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

// UTF-8 text after its byte order mark and leading whitespace.
std::span<const std::uint8_t> Utf8Start(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes = bytes.subspan(3);
  while (!bytes.empty() && IsSpace(bytes[0])) bytes = bytes.subspan(1);
  return bytes;
}

}  // namespace

bool IsUtf16Text(std::span<const std::uint8_t> firstBytes) {
  const auto first = FirstUtf16Character(firstBytes);
  return first && (OpensXml(*first) || OpensJson(*first));
}

bool OpensAsXml(std::span<const std::uint8_t> firstBytes) {
  if (const auto first = FirstUtf16Character(firstBytes)) return OpensXml(*first);
  const auto start = Utf8Start(firstBytes);
  return StartsWith(start, "<?xml") || StartsWith(start, "<map") || StartsWith(start, "<tileset");
}

bool OpensAsJson(std::span<const std::uint8_t> firstBytes) {
  if (const auto first = FirstUtf16Character(firstBytes)) return OpensJson(*first);
  const auto start = Utf8Start(firstBytes);
  return !start.empty() && OpensJson(start[0]);
}

}  // namespace tessaro::tiled
