#include "TiledReading.h"

#include <cstdint>
#include <span>

#include "FirstBytes.h"
#include "ImageError.h"
#include "TiledForms.h"
#include "TiledMessages.h"

namespace tessaro::tiled {
namespace {

// Each form's reader, beside the table of forms rather than in it.
TiledFile (*ReaderOf(Form form))(std::string_view) {
  switch (form) {
    case Form::Xml: return ReadTiledXml;
    case Form::Json: return ReadTiledJson;
  }
  return ReadTiledXml;  // not reached: every enumerator has its case
}

}  // namespace

TiledFile ReadTiledFile(std::string_view text) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (IsUtf16Text(bytes)) throw ImageError(messages::TiledTextInUtf16());
  const auto form = FormOf(bytes);
  if (!form) throw ImageError(messages::NotAMapOrTileset(messages::kNeitherXmlNorJson));
  return ReaderOf(*form)(text);
}

}  // namespace tessaro::tiled
