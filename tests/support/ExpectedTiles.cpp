#include "ExpectedTiles.h"

#include <cmath>
#include <cstdint>

namespace tessaro::testing {

TColor OverGround(TColor colour, TColor ground) {
  const double a = AlphaOf(colour) / 255.0;
  auto channel = [a](unsigned c, unsigned g) { return static_cast<std::uint8_t>(std::lround(c * a + g * (1.0 - a))); };
  return RGBColour(channel(RedOf(colour), RedOf(ground)), channel(GreenOf(colour), GreenOf(ground)),
                   channel(BlueOf(colour), BlueOf(ground)));
}

ExpectedTiles TilesByDefinition(const TBitmap& picture, int side, TColor ground) {
  const int n = side;
  ExpectedTiles tiles{TBitmap(n, n), TBitmap(2 * n - 2, n, ground), TBitmap(2 * n - 2, n, ground)};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const TColor texel = picture.Pixel(x * picture.Width() / n, y * picture.Height() / n);
      tiles.imported.SetPixel(x, y, IsOpaque(ground) ? OverGround(texel, ground) : texel);
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int c = x / 2, r = y / 2, dx = x % 2, dy = y % 2;
      tiles.lf.SetPixel(n - 2 + 2 * c - 2 * r + dx, c + r + dy, tiles.imported.Pixel(x, y));
      tiles.rf.SetPixel(2 * c + 2 * r + dx, n / 2 - 1 - c + r + dy, tiles.imported.Pixel(x, y));
    }
  return tiles;
}

}  // namespace tessaro::testing
