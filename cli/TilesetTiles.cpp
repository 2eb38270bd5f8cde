/*
 * Holds a tileset's tiles and copies them out as RGBA, one row at a time. The constructor settles
 * once, for all tiles, which pixels are drawn, and PutRow reads that mask, so transparency follows
 * the diamond and not a tile's colours.
 */
#include "TilesetTiles.h"

#include "FloorProjection.h"

namespace tessaro {

TilesetTiles::TilesetTiles(std::vector<TextureTiles> textures, int side, bool transparentGround)
    : textures_(std::move(textures)), side_(side) {
  drawn_.resize(static_cast<std::size_t>(TileWidth() * TileHeight()));
  for (int y = 0; y < TileHeight(); ++y)
    for (int x = 0; x < TileWidth(); ++x)
      drawn_[static_cast<std::size_t>(y * TileWidth() + x)] = !transparentGround || InDiamond(x, y, side);
}

int TilesetTiles::TileWidth() const { return TileWidthFor(side_); }

int TilesetTiles::TileHeight() const { return TileHeightFor(side_); }

const TBitmap& TilesetTiles::Tile(std::size_t index) const {
  // Two tiles per texture: index 4 is textures_[2].rf and index 5 is textures_[2].lf.
  const TextureTiles& texture = textures_[index / 2];
  return index % 2 == 0 ? texture.rf : texture.lf;
}

void TilesetTiles::PutRow(std::size_t index, int y, std::span<std::uint8_t> rgba, bool keepUnder) const {
  const TBitmap& tile = Tile(index);
  for (int x = 0; x < TileWidth(); ++x) {
    std::uint8_t* pixel = &rgba[static_cast<std::size_t>(x) * 4];
    if (!Drawn(x, y)) {
      // Without keepUnder the bytes must be cleared, or whatever the buffer held before would show
      // through.
      if (!keepUnder) std::copy(std::begin(kClear), std::end(kClear), pixel);
      continue;
    }
    const TColor colour = tile.Pixel(x, y);
    pixel[0] = RedOf(colour);
    pixel[1] = GreenOf(colour);
    pixel[2] = BlueOf(colour);
    pixel[3] = 0xFF;
  }
}

}  // namespace tessaro
