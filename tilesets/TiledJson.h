#pragma once

#include <string>

#include "TiledDocument.h"

namespace tessaro {

// The editor's JSON forms, TSJ and TMJ, as its reference gives them.
std::string TilesetJson(const TiledTileset& tileset);
std::string MapJson(const TiledMap& map);

}  // namespace tessaro
