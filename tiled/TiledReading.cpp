#include "TiledReading.h"

#include <cstdint>
#include <span>

#include "FirstBytes.h"
#include "ImageError.h"
#include "Messages.h"
#include "TiledForms.h"

namespace tessaro::tiled {

TiledFile ReadTiledFile(std::string_view text) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (IsUtf16Text(bytes)) throw ImageError(messages::TiledTextInUtf16());
  const auto form = FormOf(bytes);
  if (!form) throw ImageError(messages::NotAMapOrTileset(messages::kNeitherXmlNorJson));
  return EntryOf(*form).read(text);
}

}  // namespace tessaro::tiled
