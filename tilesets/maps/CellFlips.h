#pragma once

#include <cstdint>

#include "Bitmap.h"
#include "TiledModel.h"

namespace tessaro::maps {

// A cell of a map may show its tile flipped: the flip bits of its global
// tile id. The editor applies them in one order, which these follow: the
// anti-diagonal flip first (x and y swapped), then the horizontal, then
// the vertical.

// A global tile id without its flip bits (and without the hexagonal turn,
// which square and isometric maps ignore).
constexpr std::uint32_t TileOf(std::uint32_t gid) { return gid & tiled::kGidBits; }
constexpr std::uint32_t FlipsOf(std::uint32_t gid) { return gid & tiled::kFlipBits; }

// The square as a cell flipped by `flips` shows it. Anything but a square
// is the caller's fault: InternalError.
TBitmap FlippedSquare(const TBitmap& square, std::uint32_t flips);

// A tile's Wang id as the tile flipped by `flips` shows it: each place
// takes the colour of the place the flip brings to it.
tiled::WangId FlippedWangId(const tiled::WangId& wangId, std::uint32_t flips);

}  // namespace tessaro::maps
