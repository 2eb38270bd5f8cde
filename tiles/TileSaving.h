#pragma once

#include <string>

#include "Picture.h"

namespace tessaro {

// The save behind each Save button, after its dialog returned `path`: writes
// the tile as a BMP file at the depth it was created with, staged (see
// StagedFile): a failed save leaves a file that was there exactly as it was,
// and a replaced file keeps its permissions and any link to it. A tile that
// does not exist writes nothing and reports nothing. The tile is never
// changed. Throws "Cannot create file PATH" or "Stream write error".
void SaveTile(const TPicture& tile, const std::string& path);

}  // namespace tessaro
