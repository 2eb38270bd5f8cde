#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "MapConversion.h"

namespace tessaro::maps {

// A tile of one of a map's tilesets: which placement holds it, and its id
// in that tileset.
struct FoundTile {
  std::size_t placement;
  std::uint32_t id;
};

// The editor's rule: a global id belongs to the tileset of the highest
// first id not above it, and must be one of that tileset's tiles.
class GidLookup {
 public:
  explicit GidLookup(const std::vector<TilesetPlacement>& placements);

  // The tile of `tile` (a global id without its flip bits); none for 0 or
  // an id no tileset holds.
  std::optional<FoundTile> Find(std::uint32_t tile) const;

 private:
  const std::vector<TilesetPlacement>& placements_;
  std::vector<std::size_t> order_;
};

}  // namespace tessaro::maps
