#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaro::tiled {

// What the conversion takes on, so that no file can make it exhaust memory:
// a map or tileset file is read whole, and the cells of all a map's tile
// layers are held at once (4 bytes each).
inline constexpr std::uint64_t kMaxTiledFileBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxMapCells = std::uint64_t{1} << 26;
// A map's width or height, a layer's or a chunk's, in cells.
inline constexpr int kMaxMapSide = 1 << 20;
// A tile's width or height in pixels.
inline constexpr int kMaxTileSide = 1 << 16;
// Groups of layers in groups, and class properties in class properties.
inline constexpr int kMaxNesting = 64;

// The cells a map's tile layers may still take, counted down as the
// layers and chunks are read, before their cells are allocated.
class CellBudget {
 public:
  // The cells of a layer or chunk of `width` x `height`, taken from the
  // budget. Throws ImageError when they would go past it.
  std::size_t Take(int width, int height);

 private:
  std::uint64_t left_ = kMaxMapCells;
};

}  // namespace tessaro::tiled
