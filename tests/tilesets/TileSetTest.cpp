#include "TileSet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "InternalError.h"

namespace tessaro {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// One texture of side 4 whose RF tile is all `colour`.
TileSet OneColour(TColor colour) {
  const int side = 4;
  return TileSet({Tile{"t_rf", kRfFloor, "t.bmp", "", std::nullopt, TBitmap(6, 4, colour)}}, side, 6, 4);
}

// Source over destination as the map editor's renderer computes it, in
// whole numbers: both colours premultiplied by their alpha and the
// destination scaled by the source's transparency, each product rounded to
// nearest, then made straight again.
Rgba Over(TColor colour, const Rgba& under) {
  const auto times = [](long value, long alpha) { return std::lround(static_cast<double>(value * alpha) / 255.0); };
  const long a = AlphaOf(colour);
  const long out = a + times(under[3], 255 - a);
  const long source[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  Rgba result{};
  for (int c = 0; c < 3; ++c) {
    const long premultiplied = times(source[c], a) + times(times(under[c], under[3]), 255 - a);
    result[c] = static_cast<std::uint8_t>(out == 255 ? premultiplied : std::lround(premultiplied * 255.0 / out));
  }
  result[3] = static_cast<std::uint8_t>(out);
  return result;
}

// A tile laid over what lies under it: clear pixels leave it, opaque ones
// replace it, partly clear ones blend with it as source over destination;
// written alone, a pixel is its own colour and alpha, and a clear one is
// written all zeros.
TEST(TileSet, PixelsAreLaidOverWhatIsUnderOrWrittenAsTheyAre) {
  struct Case {
    const char* name;
    TColor colour;
    Rgba under;
    Rgba over;     // laid over `under`
    Rgba written;  // written in its place
  };
  const TColor half = WithAlpha(0x204080, 128);
  const TColor light = WithAlpha(0xF0E0D0, 40);
  const Case cases[] = {
      {"clear over opaque", clClear, {1, 2, 3, 255}, {1, 2, 3, 255}, {0, 0, 0, 0}},
      {"opaque over partly clear", 0x102030, {1, 2, 3, 77}, {0x10, 0x20, 0x30, 255}, {0x10, 0x20, 0x30, 255}},
      {"partly clear over clear", half, {9, 9, 9, 0}, {0x20, 0x40, 0x80, 128}, {0x20, 0x40, 0x80, 128}},
      {"partly clear over opaque", half, {200, 100, 50, 255}, Over(half, {200, 100, 50, 255}), {0x20, 0x40, 0x80, 128}},
      {"partly clear over partly clear", light, {200, 100, 50, 90}, Over(light, {200, 100, 50, 90}),
       {0xF0, 0xE0, 0xD0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TileSet tiles = OneColour(c.colour);
    std::array<std::uint8_t, 6 * 4> laid{}, written{};
    for (std::size_t x = 0; x < 6; ++x)
      for (std::size_t k = 0; k < 4; ++k) {
        laid[x * 4 + k] = c.under[k];
        written[x * 4 + k] = c.under[k];
      }
    tiles.PutRow(0, 1, laid, true);
    tiles.PutRow(0, 1, written, false);
    for (std::size_t x = 0; x < 6; ++x) {
      EXPECT_EQ((Rgba{laid[x * 4], laid[x * 4 + 1], laid[x * 4 + 2], laid[x * 4 + 3]}), c.over) << x;
      EXPECT_EQ((Rgba{written[x * 4], written[x * 4 + 1], written[x * 4 + 2], written[x * 4 + 3]}), c.written) << x;
    }
  }
}

// A tile of another size than its set's is the program's fault, refused
// before anything is laid out.
TEST(TileSet, TilesOfAnotherSizeAreRefused) {
  EXPECT_THROW(TileSet({Tile{"t_rf", kRfFloor, "t.bmp", "", std::nullopt, TBitmap(6, 5)}}, 4, 6, 4), InternalError);
}

}  // namespace
}  // namespace tessaro
