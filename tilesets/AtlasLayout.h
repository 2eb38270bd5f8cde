#pragma once

#include <cstddef>

namespace tessaro {

// Tiles laid out in rows in one picture, as the map editor cuts a tileset
// image: `margin` pixels around the grid and `spacing` between tiles.
struct AtlasLayout {
  int tileWidth = 0;
  int tileHeight = 0;
  int margin = 0;
  int spacing = 0;
  int columns = 0;
  int rows = 0;
  std::size_t tileCount = 0;

  int Width() const;
  int Height() const;
  int LeftOf(std::size_t tile) const;
  int TopOf(std::size_t tile) const;
};

// The atlas stays within what every engine and graphics card loads: rows
// wrap before this width, and a taller atlas is refused.
inline constexpr int kAtlasMaxWidth = 4096;
inline constexpr int kAtlasMaxHeight = 16384;
// Clear pixels between tiles keep an engine that filters textures from
// blending one tile's edge into the next.
inline constexpr int kAtlasSpacing = 2;
inline constexpr int kAtlasMargin = 0;

// How many tiles of this size an atlas can hold.
std::size_t AtlasCapacity(int tileWidth, int tileHeight);

// Lays out `tileCount` tiles (at least one) as wide as needed up to the
// maximum width. The caller checks the count against AtlasCapacity first.
AtlasLayout LayOutAtlas(int tileWidth, int tileHeight, std::size_t tileCount);

}  // namespace tessaro
