#include "WarmUp.h"

#include <cstdint>
#include <span>
#include <vector>

#include "PngBands.h"

namespace tessaro {
namespace {

constexpr int kSide = 256;  // one band of 256 KB, many of deflate's pieces
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

bool InTile(int x, int y) {
  const int across = x % kTileWidth - kTileWidth / 2;
  const int down = y % kTileHeight - kTileHeight / 2;
  return 2 * (across < 0 ? -across : across) + 4 * (down < 0 ? -down : down) < kTileWidth;
}

std::vector<std::uint8_t> MadeUpRows() {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(kSide) * kSide * 4);
  std::uint32_t noise = 1;
  std::size_t at = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x, at += 4) {
      noise = noise * 1103515245u + 12345u;
      if (!InTile(x, y)) continue;
      const auto tile = static_cast<std::uint8_t>(x / kTileWidth * 37 + y / kTileHeight * 91);
      const auto grain = static_cast<std::uint8_t>((noise >> 28) * 5);
      rows[at] = static_cast<std::uint8_t>(tile + grain);
      rows[at + 1] = static_cast<std::uint8_t>(tile / 2 + grain);
      rows[at + 2] = static_cast<std::uint8_t>(90 + grain);
      rows[at + 3] = 0xFF;
    }
  return rows;
}

}  // namespace

void WarmUpBandCompression() {
  const std::vector<std::uint8_t> rows = MadeUpRows();
  for (const PngEffort effort : {PngEffort::Smallest, PngEffort::Fastest}) {
    const PngBands bands(kSide, kSide, effort);
    for (int band = 0; band < bands.Count(); ++band) {
      const std::size_t first = static_cast<std::size_t>(bands.FirstRow(band)) * kSide * 4;
      const std::size_t context = static_cast<std::size_t>(bands.ContextRows(band)) * kSide * 4;
      const std::size_t size = static_cast<std::size_t>(bands.RowCount(band)) * kSide * 4;
      bands.Compress(band, std::span(rows).subspan(first - context, context), std::span(rows).subspan(first, size));
    }
  }
}

}  // namespace tessaro
