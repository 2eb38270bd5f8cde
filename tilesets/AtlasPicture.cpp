#include "AtlasPicture.h"

#include <algorithm>

namespace tessaro {
namespace {

// Above this many pixels an atlas is compressed for speed rather than size.
constexpr long long kLargeAtlasPixels = 1LL << 22;

}  // namespace

PngEffort AtlasEffort(const AtlasLayout& atlas) {
  const long long pixels = static_cast<long long>(atlas.Width()) * atlas.Height();
  return pixels > kLargeAtlasPixels ? PngEffort::Fastest : PngEffort::Smallest;
}

void AtlasPicture::DrawRow(int y, std::span<std::uint8_t> rgba) const {
  std::fill(rgba.begin(), rgba.end(), kClear[0]);  // every channel of clear is 0
  const int fromGridTop = y - layout_.margin;
  const int pitch = layout_.tileHeight + layout_.spacing;
  if (fromGridTop < 0 || fromGridTop % pitch >= layout_.tileHeight) return;
  const auto firstTile = static_cast<std::size_t>(fromGridTop / pitch) * static_cast<std::size_t>(layout_.columns);
  const std::size_t endTile = std::min(layout_.tileCount, firstTile + static_cast<std::size_t>(layout_.columns));
  for (std::size_t tile = firstTile; tile < endTile; ++tile)
    tiles_.PutRow(tile, fromGridTop % pitch, rgba.subspan(static_cast<std::size_t>(layout_.LeftOf(tile)) * 4), false);
}

}  // namespace tessaro
