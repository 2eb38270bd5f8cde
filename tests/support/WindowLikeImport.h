#pragma once

#include <string>

#include "Bitmap.h"

namespace tessaro::testing {

// The three pictures the window holds after importing a file.
struct WindowPictures {
  TBitmap imported;
  TBitmap rf;
  TBitmap lf;
};

// The window's import of `path` on a display whose pictures take `depth`,
// made with the tile maker's stages on plain bitmaps: the file read as BMP
// sampled for the 32x32 square, stretched into it white, then projected into
// two white 62x32 tiles. A file the window refuses throws its ImageError.
WindowPictures ImportLikeTheWindow(const std::string& path, PixelDepth depth = kDefaultDepth);

}  // namespace tessaro::testing
