/*
 * Finds which placement holds a global tile id by binary search over placement indices sorted by
 * first id. The placements are held by reference, so they must outlive the lookup.
 */
#include "GidLookup.h"

#include <algorithm>

namespace tessaro::maps {

GidLookup::GidLookup(const std::vector<TilesetPlacement>& placements) : placements_(placements) {
  for (std::size_t at = 0; at < placements.size(); ++at) order_.push_back(at);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return placements[a].firstGid < placements[b].firstGid; });
}

std::optional<FoundTile> GidLookup::Find(std::uint32_t tile) const {
  const auto after = std::upper_bound(order_.begin(), order_.end(), tile, [&](std::uint32_t gid, std::size_t at) {
    return gid < placements_[at].firstGid;
  });
  if (tile == 0 || after == order_.begin()) return std::nullopt;
  const std::size_t at = *(after - 1);
  const std::uint32_t id = tile - placements_[at].firstGid;
  // With a first id of 5 and 4 tiles, tile 8 is id 3, while tile 9 falls past the end.
  if (id >= placements_[at].tileCount) return std::nullopt;
  return FoundTile{at, id};
}

}  // namespace tessaro::maps
