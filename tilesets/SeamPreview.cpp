#include "SeamPreview.h"

#include <algorithm>

namespace tessaro {

SeamPreview::SeamPreview(const SampleMap& map, const TileSet& tiles)
    : map_(map), tiles_(tiles), side_(tiles.Side()) {}

int SeamPreview::Width() const { return (map_.Width() + map_.Height()) * side_; }

int SeamPreview::Height() const { return (map_.Width() + map_.Height()) * side_ / 2; }

void SeamPreview::DrawRow(int y, std::span<std::uint8_t> rgba) const {
  for (std::size_t at = 0; at < rgba.size(); at += 4) std::copy(std::begin(kClear), std::end(kClear), &rgba[at]);
  // Diagonal d starts N/2 * d pixels down and is N pixels high, so a row
  // crosses at most two diagonals: the one starting at or above it and the
  // one before.
  const int halfSide = side_ / 2;
  const int last = y / halfSide;
  for (int diagonal = std::max(0, last - 1); diagonal <= last; ++diagonal) DrawDiagonalRow(diagonal, y, rgba);
}

void SeamPreview::DrawDiagonalRow(int diagonal, int y, std::span<std::uint8_t> rgba) const {
  const int rowInTile = y - diagonal * (side_ / 2);
  if (rowInTile < 0 || rowInTile >= tiles_.TileHeight()) return;
  const int firstY = std::max(0, diagonal - (map_.Width() - 1));
  const int lastY = std::min(map_.Height() - 1, diagonal);
  for (int cellY = firstY; cellY <= lastY; ++cellY) {
    const int cellX = diagonal - cellY;
    const std::uint32_t gid = map_.GidAt(cellX, cellY);
    if (gid == 0) continue;
    // The cell's bounding box is 2N wide and centred N * (x - y) from the
    // map's top corner, which lies N * H from the picture's left edge.
    const int left = map_.Height() * side_ + (cellX - cellY) * side_ - side_;
    tiles_.PutRow(gid - 1, rowInTile, rgba.subspan(static_cast<std::size_t>(left) * 4), true);
  }
}

}  // namespace tessaro
