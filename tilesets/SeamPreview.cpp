#include "SeamPreview.h"

#include <algorithm>

namespace tessaro {

SeamPreview::SeamPreview(const tiled::Map& map, const TileSet& tiles) : map_(map), tiles_(tiles), side_(tiles.Side()) {}

int SeamPreview::Width() const { return (map_.width + map_.height) * side_; }

int SeamPreview::Height() const { return (map_.width + map_.height) * side_ / 2; }

void SeamPreview::DrawRow(int y, std::span<std::uint8_t> rgba) const {
  std::fill(rgba.begin(), rgba.end(), kClear[0]);  // every channel of clear is 0
  // Diagonal d's cells end N/2 * d + N pixels down, and its tiles reach
  // their height above that: a row crosses the diagonals whose tiles span
  // it, at most 2 * height / N + 1 of them.
  const int halfSide = side_ / 2;
  const int first = std::max(0, (y - side_) / halfSide);
  const int last = (y + tiles_.TileHeight() - side_) / halfSide;
  for (const tiled::Layer& layer : map_.layers)
    for (int diagonal = first; diagonal <= last; ++diagonal) DrawDiagonalRow(layer, diagonal, y, rgba);
}

void SeamPreview::DrawDiagonalRow(const tiled::Layer& layer, int diagonal, int y, std::span<std::uint8_t> rgba) const {
  const int rowInTile = y - (diagonal * (side_ / 2) + side_ - tiles_.TileHeight());
  if (rowInTile < 0 || rowInTile >= tiles_.TileHeight()) return;
  const int firstY = std::max(0, diagonal - (layer.width - 1));
  const int lastY = std::min(layer.height - 1, diagonal);
  for (int cellY = firstY; cellY <= lastY; ++cellY) {
    const int cellX = diagonal - cellY;
    const std::uint32_t gid = layer.cells[static_cast<std::size_t>(cellY) * static_cast<std::size_t>(layer.width) +
                                          static_cast<std::size_t>(cellX)];
    if (gid == 0 || gid > tiles_.TileCount()) continue;
    // The cell's bounding box is 2N wide and centred N * (x - y) from the
    // map's top corner, which lies N * H from the picture's left edge.
    const int left = map_.height * side_ + (cellX - cellY) * side_ - side_;
    tiles_.PutRow(gid - 1, rowInTile, rgba.subspan(static_cast<std::size_t>(left) * 4), true);
  }
}

}  // namespace tessaro
