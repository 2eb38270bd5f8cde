#include "TileVariants.h"

namespace tessaro::maps {

void TileVariants::Use(std::uint32_t tile, std::uint32_t flips) {
  if (flips != 0) used_.insert(Variant{tile, flips});
}

void TileVariants::Use(const TileVariants& other) { used_.insert(other.used_.begin(), other.used_.end()); }

void TileVariants::Number(const tiled::Tileset& tileset, std::uint32_t tileCount) {
  std::map<std::uint32_t, const tiled::TileInfo*> animated;
  for (const tiled::TileInfo& tile : tileset.tiles)
    if (!tile.animation.empty()) animated[tile.id] = &tile;
  // Each variant added brings the variants of its frames, until none is
  // new; at most one variant a tile and flip, so this ends.
  std::vector<Variant> waiting(used_.begin(), used_.end());
  while (!waiting.empty()) {
    const Variant variant = waiting.back();
    waiting.pop_back();
    const auto found = animated.find(variant.tile);
    if (found == animated.end()) continue;
    for (const tiled::Frame& frame : found->second->animation)
      if (frame.tileId < tileCount && used_.insert(Variant{frame.tileId, variant.flips}).second)
        waiting.push_back(Variant{frame.tileId, variant.flips});
  }
  numbered_.assign(used_.begin(), used_.end());
  ids_.clear();
  for (std::size_t at = 0; at < numbered_.size(); ++at)
    ids_[numbered_[at]] = tileCount + static_cast<std::uint32_t>(at);
}

std::uint32_t TileVariants::IdOf(std::uint32_t tile, std::uint32_t flips) const {
  const auto found = ids_.find(Variant{tile, flips});
  return found == ids_.end() ? tile : found->second;
}

}  // namespace tessaro::maps
