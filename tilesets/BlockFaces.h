#pragma once

#include "Bitmap.h"
#include "Colour.h"
#include "ConversionSettings.h"

namespace tessaro {

// Blocks and walls of (2N - 2) x 2N pixels, cut from an N x N side square
// the way floors are cut from theirs: every texel lands on one pixel, a
// column of texels steps one pixel up or down for every two across, so the
// square's 2 x 2 cells stay whole and nothing is blended.

// `colour` with each channel multiplied by `percent` / 100, rounded to
// nearest; its transparency kept.
TColor Shaded(TColor colour, int percent);

// A cube on one cell: rows 0..N-1 hold the diamond of `floorTile` (an RF or
// LF floor tile of (2N - 2) x N), and under it hang the left face (texel
// columns 0..N-2, shaded by `shade.left`) and the right face (columns
// 1..N-1, shaded by `shade.right`). `ground` fills every pixel no face
// covers. Sizes that do not fit are the caller's fault: InternalError.
TBitmap BlockPicture(const TBitmap& floorTile, const TBitmap& sideSquare, FaceShade shade, TColor ground);

// The two back walls of a cell whose diamond lies in rows N..2N-1 of the
// tile: the left one stands on its upper-left edge and faces as a block's
// right face does, so it takes that face's shade; the right one stands on
// its upper-right edge and takes the left face's.
enum class WallSide { Left, Right };
TBitmap WallPicture(WallSide wall, const TBitmap& sideSquare, FaceShade shade, TColor ground);

}  // namespace tessaro
