#include "AtlasLayout.h"

#include <algorithm>

namespace tessaro {
namespace {

// How many tiles of `length` fit along `limit` pixels of an atlas axis.
std::size_t FitAlong(int limit, int length) {
  const int usable = limit - 2 * kAtlasMargin + kAtlasSpacing;
  return usable < length + kAtlasSpacing ? 0 : static_cast<std::size_t>(usable / (length + kAtlasSpacing));
}

}  // namespace

int AtlasLayout::Width() const { return 2 * margin + columns * tileWidth + (columns - 1) * spacing; }

int AtlasLayout::Height() const { return 2 * margin + rows * tileHeight + (rows - 1) * spacing; }

int AtlasLayout::LeftOf(std::size_t tile) const {
  return margin + static_cast<int>(tile % static_cast<std::size_t>(columns)) * (tileWidth + spacing);
}

int AtlasLayout::TopOf(std::size_t tile) const {
  return margin + static_cast<int>(tile / static_cast<std::size_t>(columns)) * (tileHeight + spacing);
}

std::size_t AtlasCapacity(int tileWidth, int tileHeight) {
  return FitAlong(kAtlasMaxWidth, tileWidth) * FitAlong(kAtlasMaxHeight, tileHeight);
}

AtlasLayout LayOutAtlas(int tileWidth, int tileHeight, std::size_t tileCount) {
  const std::size_t columns = std::clamp<std::size_t>(tileCount, 1, FitAlong(kAtlasMaxWidth, tileWidth));
  const std::size_t rows = std::max<std::size_t>(1, (tileCount + columns - 1) / columns);
  return AtlasLayout{tileWidth,
                     tileHeight,
                     kAtlasMargin,
                     kAtlasSpacing,
                     static_cast<int>(columns),
                     static_cast<int>(rows),
                     tileCount};
}

}  // namespace tessaro
