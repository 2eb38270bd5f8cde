#pragma once

#include <string>

#include "TiledDocument.h"

namespace tessaro {

// The editor's XML forms, TSX and TMX, as its reference gives them.
std::string TilesetXml(const TiledTileset& tileset);
std::string MapXml(const TiledMap& map);

}  // namespace tessaro
