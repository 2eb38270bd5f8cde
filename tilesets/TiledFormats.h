#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TiledDocument.h"

namespace tessaro {

// The forms of the map editor's files a tileset run can write. Adding one is
// an enumerator here and its entry in EntryOf (the compiler asks for it);
// the option's parsing and the usage text follow from the table.
enum class TiledFormat { Xml, Json };

struct TiledFormatEntry {
  std::string_view name;  // as --tiled-format takes it
  std::string_view tilesetExtension;
  std::string_view mapExtension;
  std::string (*tilesetText)(const TiledTileset&);
  std::string (*mapText)(const TiledMap&);
};

const TiledFormatEntry& EntryOf(TiledFormat format);

// Every form, in the order the usage text gives them.
std::span<const TiledFormat> AllTiledFormats();

std::optional<TiledFormat> TiledFormatNamed(std::string_view name);

// The names joined by `separator`: "xml|json", "xml or json".
std::string TiledFormatNames(std::string_view separator);

// Each form with its files' extensions: "xml (.tsx, .tmx) or json (.tsj, .tmj)".
std::string TiledFormatChoices();

}  // namespace tessaro
