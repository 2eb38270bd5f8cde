#pragma once

#include <string>

#include "Bitmap.h"

namespace tessaro {

// Writes the tile as a BMP file at the depth it was created with, staged
// (see StagedFile): a failed save leaves a file that was there exactly as it
// was, and a replaced file keeps its permissions and any link to it. The tile
// is never changed. Throws "Cannot create file PATH" or "Stream write error".
void SaveTile(const TBitmap& tile, const std::string& path);

}  // namespace tessaro
