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
// its LF tile. Each pixel is as transparent as the tile holds it: on a clear
// ground everything outside the diamond is clear, and so are the texels the
// textures leave clear.
class TilesetTiles {
 public:
  TilesetTiles(std::vector<TextureTiles> textures, int side);

  int Side() const { return side_; }
  int TileWidth() const;
  int TileHeight() const;
  std::size_t TileCount() const { return 2 * textures_.size(); }
  const std::vector<TextureTiles>& Textures() const { return textures_; }
  const TBitmap& Tile(std::size_t index) const;

  // Writes row `y` of tile `index` as 8-bit RGBA over `rgba` (4 bytes a
  // pixel). With `keepUnder` each pixel is laid over what is there by its
  // alpha, as drawing a tile over others does; otherwise it replaces it.
  void PutRow(std::size_t index, int y, std::span<std::uint8_t> rgba, bool keepUnder) const;

 private:
  std::vector<TextureTiles> textures_;
  int side_;
};

// The bytes of a clear pixel, as map renderers write them.
inline constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};

}  // namespace tessaro
