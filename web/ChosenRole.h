#pragma once

namespace tessaro {

// What a chosen file is to the page: a map or tileset of Tiled, a picture
// one of them shows, or a texture to make tiles of as ever. The page learns
// the numbers from PageTablesJson.
enum class ChosenRole { Texture, TiledFile, MapPicture };

}  // namespace tessaro
