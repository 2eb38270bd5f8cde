#include "TiledFormats.h"

#include <array>

#include "TextCase.h"
#include "TiledJson.h"
#include "TiledXml.h"

namespace tessaro {
namespace {

constexpr std::array kFormats{TiledFormat::Xml, TiledFormat::Json};

}  // namespace

const TiledFormatEntry& EntryOf(TiledFormat format) {
  static constexpr TiledFormatEntry kXml{"xml", "tsx", "tmx", TilesetXml, MapXml};
  static constexpr TiledFormatEntry kJson{"json", "tsj", "tmj", TilesetJson, MapJson};
  switch (format) {
    case TiledFormat::Xml: return kXml;
    case TiledFormat::Json: return kJson;
  }
  return kXml;  // not reached: every enumerator has its case
}

std::span<const TiledFormat> AllTiledFormats() { return kFormats; }

std::optional<TiledFormat> TiledFormatNamed(std::string_view name) {
  // People type names in either case: "PNG" as readily as "png".
  for (const TiledFormat format : kFormats)
    if (SameIgnoringCase(EntryOf(format).name, name)) return format;
  return std::nullopt;
}

std::string TiledFormatNames(std::string_view separator) {
  std::string names;
  for (const TiledFormat format : kFormats) {
    if (!names.empty()) names += separator;
    names += EntryOf(format).name;
  }
  return names;
}

std::string TiledFormatChoices() {
  std::string choices;
  for (const TiledFormat format : kFormats) {
    const TiledFormatEntry& entry = EntryOf(format);
    if (!choices.empty()) choices += " or ";
    choices += std::string(entry.name) + " (." + std::string(entry.tilesetExtension) + ", ." +
               std::string(entry.mapExtension) + ")";
  }
  return choices;
}

}  // namespace tessaro
