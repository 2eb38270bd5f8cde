#include "MapReading.h"

#include <algorithm>

#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"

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

TiledFile ReadTiledFile(std::string_view text) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const auto form = TiledFormOf(bytes);
  if (!form) throw ImageError(messages::NotAMapOrTileset(messages::kNeitherXmlNorJson));
  switch (*form) {
    case TiledFormat::Xml: return ReadTiledXml(text);
    case TiledFormat::Json: return ReadTiledJson(text);
  }
  throw InternalError(messages::kUnexpectedFailure);
}

}  // namespace tessaro::maps
