#pragma once

// Floor tiles worked out from their definition in a few lines of their own,
// none of them the product's sampling, stretch or projection, for the tests
// that check those:
//  - the square: pixel (x, y) of the N x N square is pixel
//    (x * W / N, y * H / N) of a W x H picture, rounded down;
//  - the tiles: (2N - 2) x N of the ground, and the square's 2 x 2 cell in
//    column c and row r copied whole with its top-left pixel at
//    (N - 2 + 2c - 2r, c + r) in the LF tile (the square's top-left corner
//    is the diamond's top corner, its rows run down to the right) and at
//    (2c + 2r, N/2 - 1 - c + r) in the RF tile (that corner is the left
//    corner, its rows run up to the right);
//  - on an opaque ground a texel's alpha lays it over the ground, each
//    channel c * a + g * (1 - a) rounded to nearest, square included; on a
//    clear ground every texel keeps its alpha.

#include "Bitmap.h"
#include "Colour.h"

namespace tessaro::testing {

struct ExpectedTiles {
  TBitmap imported;
  TBitmap rf;
  TBitmap lf;
};

ExpectedTiles TilesByDefinition(const TBitmap& picture, int side, TColor ground = clWhite);

// `colour` laid over an opaque `ground` by its alpha, rounded to nearest.
TColor OverGround(TColor colour, TColor ground);

}  // namespace tessaro::testing
