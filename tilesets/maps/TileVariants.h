#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "TiledModel.h"

namespace tessaro::maps {

// A tile as a map shows it flipped: the tile and the flip bits.
struct Variant {
  std::uint32_t tile = 0;
  std::uint32_t flips = 0;
  friend auto operator<=>(const Variant&, const Variant&) = default;
};

// The tiles a converted tileset holds beyond its own: a floor can only be
// laid one way, so every flipped tile the maps show becomes a tile of its
// own, made from the texture flipped and numbered after the tileset's own
// tiles in the order of their tiles and flips.
class TileVariants {
 public:
  // Notes that a map shows `tile` with `flips` (the flip bits alone; none
  // is the tile itself, which needs nothing).
  void Use(std::uint32_t tile, std::uint32_t flips);
  void Use(const TileVariants& other);
  bool Empty() const { return used_.empty(); }

  // Numbers the variants after the `tileCount` tiles of `tileset`. An
  // animated tile shown flipped animates through its frames flipped alike,
  // so those become variants too.
  void Number(const tiled::Tileset& tileset, std::uint32_t tileCount);

  // The tiles in the numbered order, and the id of one of them (the tile's
  // own id when it is shown unflipped, or is no tile of the tileset).
  const std::vector<Variant>& Numbered() const { return numbered_; }
  std::uint32_t IdOf(std::uint32_t tile, std::uint32_t flips) const;

 private:
  std::set<Variant> used_;
  std::vector<Variant> numbered_;
  std::map<Variant, std::uint32_t> ids_;
};

}  // namespace tessaro::maps
