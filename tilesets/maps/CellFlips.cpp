#include "CellFlips.h"

#include <utility>

#include "InternalError.h"
#include "KitMessages.h"

namespace tessaro::maps {
namespace {

struct Place {
  int x;
  int y;
};

// The point of the unflipped square that a flipped cell shows at (x, y) in
// a square of `side`: the flips undone in the reverse of their order, each
// being its own inverse.
Place SourceOf(Place shown, int side, std::uint32_t flips) {
  if ((flips & tiled::kFlippedVertically) != 0) shown.y = side - 1 - shown.y;
  if ((flips & tiled::kFlippedHorizontally) != 0) shown.x = side - 1 - shown.x;
  if ((flips & tiled::kFlippedAntiDiagonally) != 0) std::swap(shown.x, shown.y);
  return shown;
}

// Where each of a Wang id's places lies on the 3 x 3 points of a tile, in
// the id's order of places.
constexpr Place kWangPlaces[tiled::WangId::kPlaces] = {
    {1, 0},  // top
    {2, 0},  // top-right
    {2, 1},  // right
    {2, 2},  // bottom-right
    {1, 2},  // bottom
    {0, 2},  // bottom-left
    {0, 1},  // left
    {0, 0},  // top-left
};

std::size_t WangIndexOf(Place place) {
  for (std::size_t index = 0; index < tiled::WangId::kPlaces; ++index)
    if (kWangPlaces[index].x == place.x && kWangPlaces[index].y == place.y) return index;
  throw InternalError(messages::kWangPlaceOutsideTile);
}

}  // namespace

TBitmap FlippedSquare(const TBitmap& square, std::uint32_t flips) {
  const int side = square.Width();
  if (square.Height() != side) throw InternalError(messages::kFlipNeedsSquare);
  TBitmap flipped(side, side, clClear, square.Depth());
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const Place source = SourceOf({x, y}, side, flips);
      flipped.SetPixel(x, y, square.Pixel(source.x, source.y));
    }
  return flipped;
}

tiled::WangId FlippedWangId(const tiled::WangId& wangId, std::uint32_t flips) {
  tiled::WangId flipped;
  for (std::size_t index = 0; index < tiled::WangId::kPlaces; ++index)
    flipped[index] = wangId[WangIndexOf(SourceOf(kWangPlaces[index], 3, flips))];
  return flipped;
}

}  // namespace tessaro::maps
