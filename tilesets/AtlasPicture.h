#pragma once

#include <cstdint>
#include <span>

#include "AtlasLayout.h"
#include "PngStreamWriter.h"
#include "TileSet.h"

namespace tessaro {

// The tileset's image, drawn one row at a time from the tiles: each tile at
// its place in the layout, everything else (margin, spacing, the empty end
// of the last row) clear.
// How hard an atlas's PNG is compressed: above a few million pixels for
// speed, since the time of a large tileset is otherwise almost all zlib's.
PngEffort AtlasEffort(const AtlasLayout& atlas);

class AtlasPicture {
 public:
  AtlasPicture(const AtlasLayout& layout, const TileSet& tiles) : layout_(layout), tiles_(tiles) {}

  int Width() const { return layout_.Width(); }
  int Height() const { return layout_.Height(); }

  // Writes row `y` as 8-bit RGBA, Width() * 4 bytes.
  void DrawRow(int y, std::span<std::uint8_t> rgba) const;

 private:
  AtlasLayout layout_;
  const TileSet& tiles_;
};

}  // namespace tessaro
