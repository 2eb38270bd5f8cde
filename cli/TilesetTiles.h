#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Bitmap.h"

namespace tessaro {

// One texture's part of a tileset: its two tiles and what the tileset says
// about them.
struct TextureTiles {
  std::string source;  // the input's file name
  std::string cell;    // "rROW_cCOL" for a cell cut from a sheet, else empty
  TBitmap rf;
  TBitmap lf;
};

// Every tile of a tileset in the atlas's order: each texture's RF tile, then
// its LF tile. All tiles share one shape: on a transparent ground only the
// diamond is drawn, otherwise the whole tile.
class TilesetTiles {
 public:
  TilesetTiles(std::vector<TextureTiles> textures, int side, bool transparentGround);

  int Side() const { return side_; }
  int TileWidth() const;
  int TileHeight() const;
  std::size_t TileCount() const { return 2 * textures_.size(); }
  const std::vector<TextureTiles>& Textures() const { return textures_; }
  const TBitmap& Tile(std::size_t index) const;
  bool Drawn(int x, int y) const { return drawn_[static_cast<std::size_t>(y * TileWidth() + x)]; }

  // Writes row `y` of tile `index` as 8-bit RGBA over `rgba` (4 bytes a
  // pixel). With `keepUnder`, pixels the tile does not draw are left as they
  // were, as drawing a tile over others does; otherwise they are made clear.
  void PutRow(std::size_t index, int y, std::span<std::uint8_t> rgba, bool keepUnder) const;

 private:
  std::vector<TextureTiles> textures_;
  int side_;
  std::vector<bool> drawn_;
};

// The bytes of a clear pixel, as map renderers write them.
inline constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};

}  // namespace tessaro
