#pragma once

#include <string>

#include "Bitmap.h"
#include "BmpReader.h"

namespace tessaro {

// Loads an input picture, sampled to at most `limit` per axis. A file that
// starts with the PNG signature is read as PNG, anything else as BMP with the
// window's reader and messages (so a 0-byte file is an empty picture, as in
// the window). Throws ImageError; "Cannot open file PATH" when it cannot be
// opened.
TBitmap LoadPicture(const std::string& path, SampleLimit limit);

}  // namespace tessaro
