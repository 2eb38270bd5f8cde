#pragma once

#include "Bitmap.h"
#include "Colour.h"

namespace tessaro {

// The three pictures one input becomes, as the window makes them: the loaded
// picture stretched by nearest neighbour into a square of side N that starts
// white, then projected into the RF and LF tiles of (2N - 2) x N.
struct FloorTiles {
  TBitmap imported;
  TBitmap rf;
  TBitmap lf;
};

// `loaded` may be empty (a 0-byte BMP file): the square then stays white.
// The tiles are created in `ground`, so every pixel outside the diamond has
// it, the right column and bottom row included.
FloorTiles MakeFloorTiles(const TBitmap& loaded, int side, TColor ground);

}  // namespace tessaro
