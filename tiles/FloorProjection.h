#pragma once

#include "Bitmap.h"
#include "Canvas.h"
#include "Colour.h"
#include "Rect.h"

namespace tessaro {

// The window's pictures: a 32x32 imported square and two 62x32 tiles.
inline constexpr int kImportedSide = 32;

// A square of side N (even) becomes tiles of (2N - 2) x N pixels.
constexpr int TileWidthFor(int side) { return 2 * side - 2; }
constexpr int TileHeightFor(int side) { return side; }

// Whether tile pixel (x, y) lies in the diamond that a square of side N
// covers: row y spans x from (N - 2) - 2y to (N - 1) + 2y in the upper half,
// mirrored in the lower half.
bool InDiamond(int x, int y, int side);

// The first and last pixel of row y of that diamond, 0 <= y < N.
struct DiamondRow {
  int first;
  int last;
};
DiamondRow DiamondRowOf(int y, int side);

// The 2x2 pixels of the LF tile that ProjectFloor copies the square's cell
// at (column, row) to, both counted in cells of 2x2 texels: a row of cells
// runs from the top corner down and right, a column down and left. The
// cells of the whole square cover the diamond, each pixel once.
TRect LfCellAt(int column, int row, int side);

// Lays the imported square out as an isometric diamond in both tiles. Each
// tile is filled with `ground` up to one pixel short of its right and bottom
// edges (those pixels keep the colour the tile was created with), then every
// 2x2 source cell is copied unscaled to its place: in the LF tile a source row
// runs from the top corner down and right, in the RF tile from the left
// corner up and right. Anything but an even square and tiles of (2N - 2) x N
// is the caller's fault: InternalError.
void ProjectFloor(const TBitmap& imported, TCanvas& rf, TCanvas& lf, TColor ground = clWhite);

}  // namespace tessaro
