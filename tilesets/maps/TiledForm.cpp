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

}  // namespace

std::optional<TiledFormat> TiledFormOf(std::span<const std::uint8_t> firstBytes) {
  std::span<const std::uint8_t> bytes = firstBytes;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes = bytes.subspan(3);
  while (!bytes.empty() && (bytes[0] == ' ' || bytes[0] == '\t' || bytes[0] == '\n' || bytes[0] == '\r'))
    bytes = bytes.subspan(1);
  if (StartsWith(bytes, "<?xml") || StartsWith(bytes, "<map") || StartsWith(bytes, "<tileset")) return TiledFormat::Xml;
  if (StartsWith(bytes, "{")) return TiledFormat::Json;
  return std::nullopt;
}

}  // namespace tessaro::maps
