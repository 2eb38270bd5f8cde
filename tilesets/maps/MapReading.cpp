#include "MapReading.h"

#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"

namespace tessaro::maps {

TiledFile ReadTiledFile(std::string_view text) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (IsUtf16Text(bytes)) throw ImageError(messages::TiledTextInUtf16());
  const auto form = TiledFormOf(bytes);
  if (!form) throw ImageError(messages::NotAMapOrTileset(messages::kNeitherXmlNorJson));
  switch (*form) {
    case TiledFormat::Xml: return ReadTiledXml(text);
    case TiledFormat::Json: return ReadTiledJson(text);
  }
  throw InternalError(messages::kUnexpectedFailure);
}

}  // namespace tessaro::maps
