#include "SampleMap.h"

#include <algorithm>

namespace tessaro {
namespace {

// The smallest n with n * n >= count.
int CeilSquareRoot(std::size_t count) {
  std::size_t root = 1;
  while (root * root < count) ++root;
  return static_cast<int>(root);
}

}  // namespace

SampleMap::SampleMap(std::size_t tileCount)
    : tileCount_(tileCount), floorsPerRow_(CeilSquareRoot(std::max<std::size_t>(tileCount, 1))) {
  const auto perRow = static_cast<std::size_t>(floorsPerRow_);
  floorRows_ = static_cast<int>(std::max<std::size_t>(1, (tileCount + perRow - 1) / perRow));
}

SampleMap SampleMap::WithinPreview(std::size_t tileCount, int side, int maxPreviewSide) {
  // The picture is (W + H) * N wide and half that high, and W + H grows
  // with the number of floors, so the first count that fits is the largest.
  const auto fits = [&](std::size_t count) {
    const SampleMap map(count);
    return static_cast<long long>(map.Width() + map.Height()) * side <= maxPreviewSide;
  };
  std::size_t count = std::max<std::size_t>(tileCount, 1);
  while (count > 1 && !fits(count)) --count;
  return SampleMap(std::min(count, tileCount));
}

std::uint32_t SampleMap::GidAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  if (x % kPitch >= kFloorSide || y % kPitch >= kFloorSide) return 0;
  const auto floor = static_cast<std::size_t>(y / kPitch) * static_cast<std::size_t>(floorsPerRow_) +
                     static_cast<std::size_t>(x / kPitch);
  return floor < tileCount_ ? static_cast<std::uint32_t>(floor + 1) : 0;
}

}  // namespace tessaro
