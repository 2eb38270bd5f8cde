#pragma once

#include <string_view>
#include <variant>

#include "Form.h"
#include "TiledModel.h"

namespace tessaro::tiled {

// What one file holds: a map or a tileset on its own.
struct TiledFile {
  Form form = Form::Xml;
  std::variant<Map, Tileset> content;
};

// Reads a whole file in the form its first bytes say (FormOf). A map's
// external tilesets are named by their references and left empty for the
// caller to read. Throws ImageError with what is wrong: not well-formed,
// neither a map nor a tileset, a value that is missing or not what the
// format allows, a layer's broken data, more cells than kMaxMapCells.
TiledFile ReadTiledFile(std::string_view text);

// The two forms' readers, for text whose form is known.
TiledFile ReadTiledXml(std::string_view text);
TiledFile ReadTiledJson(std::string_view text);

}  // namespace tessaro::tiled
