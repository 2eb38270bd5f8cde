#include "BlockFaces.h"

#include <array>
#include <cstdint>

#include "FloorProjection.h"
#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro {
namespace {

// A face's texel row ty lies 2 * floor(ty / 2) + ty mod 2 rows below the
// row of its column's first texel, which is ty itself: each texel column is
// copied straight down, and only where it starts steps with the column.

void CheckSquare(const TBitmap& sideSquare) {
  const int side = sideSquare.Width();
  if (side != sideSquare.Height() || side < 2 || side % 2 != 0) throw InternalError(messages::kBlockSizes);
}

// A channel multiplied by percent / 100, rounded to nearest.
std::uint8_t ShadedChannel(unsigned value, int percent) {
  return static_cast<std::uint8_t>((value * static_cast<unsigned>(percent) + 50) / 100);
}

// Shaded() of every channel value for one percentage: a face shades every
// texel of the square, and a batch of blocks shades millions.
class ShadeTable {
 public:
  explicit ShadeTable(int percent) {
    for (unsigned value = 0; value < 256; ++value) channels_[value] = ShadedChannel(value, percent);
  }
  TColor operator()(TColor colour) const {
    return (colour & 0xFF000000u) |
           RGBColour(channels_[RedOf(colour)], channels_[GreenOf(colour)], channels_[BlueOf(colour)]);
  }

 private:
  std::array<std::uint8_t, 256> channels_{};
};

// Texel column `tx` of the square, shaded, from row `top` of column `x` down.
void PutColumn(TBitmap& tile, int x, int top, const TBitmap& sideSquare, int tx, const ShadeTable& shade) {
  for (int ty = 0; ty < sideSquare.Height(); ++ty) tile.SetPixel(x, top + ty, shade(sideSquare.Pixel(tx, ty)));
}

}  // namespace

TColor Shaded(TColor colour, int percent) {
  const TColor transparency = colour & 0xFF000000u;
  return transparency | RGBColour(ShadedChannel(RedOf(colour), percent), ShadedChannel(GreenOf(colour), percent),
                                  ShadedChannel(BlueOf(colour), percent));
}

TBitmap BlockPicture(const TBitmap& floorTile, const TBitmap& sideSquare, FaceShade shade, TColor ground) {
  CheckSquare(sideSquare);
  const int side = sideSquare.Width();
  if (floorTile.Width() != TileWidthFor(side) || floorTile.Height() != TileHeightFor(side))
    throw InternalError(messages::kBlockSizes);
  TBitmap block(TileWidthFor(side), 2 * side, ground);
  for (int y = 0; y < side; ++y) {
    const DiamondRow row = DiamondRowOf(y, side);
    for (int x = row.first; x <= row.last; ++x) block.SetPixel(x, y, floorTile.Pixel(x, y));
  }
  // The left face starts under the diamond's left corner (rows N/2 - 1 and
  // N/2) and the right face under its bottom corner (row N - 1), each
  // following the diamond's lower edge down and away from that corner.
  const ShadeTable left(shade.left), right(shade.right);
  for (int tx = 0; tx <= side - 2; ++tx) PutColumn(block, tx, side / 2 + 1 + tx / 2, sideSquare, tx, left);
  for (int tx = 1; tx <= side - 1; ++tx) PutColumn(block, side - 2 + tx, side - tx / 2, sideSquare, tx, right);
  return block;
}

TBitmap WallPicture(WallSide wall, const TBitmap& sideSquare, FaceShade shade, TColor ground) {
  CheckSquare(sideSquare);
  const int side = sideSquare.Width();
  TBitmap picture(TileWidthFor(side), 2 * side, ground);
  // Each wall's foot runs along one upper edge of the diamond in rows
  // N..2N-1, one row above it: the left wall from the left corner up to the
  // top corner, the right wall from the top corner down to the right one.
  const ShadeTable faceShade(wall == WallSide::Left ? shade.right : shade.left);
  for (int tx = 0; tx < side; ++tx) {
    if (wall == WallSide::Left)
      PutColumn(picture, tx, side / 2 - 1 - tx / 2, sideSquare, tx, faceShade);
    else
      PutColumn(picture, side - 2 + tx, tx / 2, sideSquare, tx, faceShade);
  }
  return picture;
}

}  // namespace tessaro
