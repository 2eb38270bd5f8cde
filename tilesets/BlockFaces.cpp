#include "BlockFaces.h"

#include "FloorProjection.h"
#include "InternalError.h"
#include "Messages.h"

namespace tessaro {
namespace {

// A face's texel row ty lies 2 * floor(ty / 2) + ty mod 2 rows below the
// row of its column's first texel, which is ty itself: each texel column is
// copied straight down, and only where it starts steps with the column.

void CheckSquare(const TBitmap& sideSquare) {
  const int side = sideSquare.Width();
  if (side != sideSquare.Height() || side < 2 || side % 2 != 0) throw InternalError(messages::kBlockSizes);
}

// Texel column `tx` of the square, shaded, from row `top` of column `x` down.
void PutColumn(TBitmap& tile, int x, int top, const TBitmap& sideSquare, int tx, int percent) {
  for (int ty = 0; ty < sideSquare.Height(); ++ty) tile.SetPixel(x, top + ty, Shaded(sideSquare.Pixel(tx, ty), percent));
}

}  // namespace

TColor Shaded(TColor colour, int percent) {
  const auto channel = [percent](std::uint8_t value) {
    return static_cast<std::uint8_t>((value * percent + 50) / 100);
  };
  const TColor transparency = colour & 0xFF000000u;
  return transparency | RGBColour(channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)));
}

TBitmap BlockPicture(const TBitmap& floorTile, const TBitmap& sideSquare, FaceShade shade, TColor ground) {
  CheckSquare(sideSquare);
  const int side = sideSquare.Width();
  if (floorTile.Width() != TileWidthFor(side) || floorTile.Height() != TileHeightFor(side))
    throw InternalError(messages::kBlockSizes);
  TBitmap block(TileWidthFor(side), 2 * side, ground);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < floorTile.Width(); ++x)
      if (InDiamond(x, y, side)) block.SetPixel(x, y, floorTile.Pixel(x, y));
  // The left face starts under the diamond's left corner (rows N/2 - 1 and
  // N/2) and the right face under its bottom corner (row N - 1), each
  // following the diamond's lower edge down and away from that corner.
  for (int tx = 0; tx <= side - 2; ++tx) PutColumn(block, tx, side / 2 + 1 + tx / 2, sideSquare, tx, shade.left);
  for (int tx = 1; tx <= side - 1; ++tx) PutColumn(block, side - 2 + tx, side - tx / 2, sideSquare, tx, shade.right);
  return block;
}

TBitmap WallPicture(WallSide wall, const TBitmap& sideSquare, FaceShade shade, TColor ground) {
  CheckSquare(sideSquare);
  const int side = sideSquare.Width();
  TBitmap picture(TileWidthFor(side), 2 * side, ground);
  // Each wall's foot runs along one upper edge of the diamond in rows
  // N..2N-1, one row above it: the left wall from the left corner up to the
  // top corner, the right wall from the top corner down to the right one.
  for (int tx = 0; tx < side; ++tx) {
    if (wall == WallSide::Left)
      PutColumn(picture, tx, side / 2 - 1 - tx / 2, sideSquare, tx, shade.right);
    else
      PutColumn(picture, side - 2 + tx, tx / 2, sideSquare, tx, shade.left);
  }
  return picture;
}

}  // namespace tessaro
