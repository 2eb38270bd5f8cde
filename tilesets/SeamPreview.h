#pragma once

#include <cstdint>
#include <span>

#include "TileSet.h"
#include "TiledModel.h"

namespace tessaro {

// A map drawn as the map editor draws an isometric map at 1:1 without
// smoothing, one row at a time so that a map of any size costs one row of
// memory. The grid is 2N x N; the picture is (W + H) * N wide and half that
// high for a map of W x H cells. Layers are drawn in order, each over the
// ones before. A cell's tile is anchored at the bottom left of the cell's
// bounding box (a (2N - 2)-wide tile leaves the box's last two columns
// alone; a tile taller than N rises above the box, and what rises above the
// picture's top is cut off), and cells are drawn in diagonals from the top
// (x + y = 0, 1, ...), each over the ones before; tiles of one diagonal
// never overlap. Global tile id g shows tile g - 1 of the set.
class SeamPreview {
 public:
  SeamPreview(const tiled::Map& map, const TileSet& tiles);

  int Width() const;
  int Height() const;

  // Writes row `y` as 8-bit RGBA, Width() * 4 bytes; uncovered pixels clear.
  void DrawRow(int y, std::span<std::uint8_t> rgba) const;

 private:
  void DrawDiagonalRow(const tiled::Layer& layer, int diagonal, int y, std::span<std::uint8_t> rgba) const;

  const tiled::Map& map_;
  const TileSet& tiles_;
  int side_;
};

}  // namespace tessaro
