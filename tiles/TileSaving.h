#pragma once

#include <string>

#include "Picture.h"

namespace tessaro {

// The save behind each Save button, after its dialog returned `path`: writes
// the tile as a BMP file at the depth it was created with. A tile that does
// not exist writes nothing and reports nothing. The tile is never changed.
// Throws "Cannot create file PATH" or "Stream write error".
void SaveTile(const TPicture& tile, const std::string& path);

}  // namespace tessaro
