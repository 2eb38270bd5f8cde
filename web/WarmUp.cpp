#include "WarmUp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "BmpWriter.h"
#include "ByteSource.h"
#include "PageKit.h"
#include "PngBands.h"

namespace tessaro {
namespace {

constexpr int kSide = 256;  // one band of 256 KB, many of deflate's pieces
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;
constexpr int kTextures = 6;
constexpr int kTextureSide = 32;

bool InTile(int x, int y) {
  const int across = x % kTileWidth - kTileWidth / 2;
  const int down = y % kTileHeight - kTileHeight / 2;
  return 2 * (across < 0 ? -across : across) + 4 * (down < 0 ? -down : down) < kTileWidth;
}

// Diamonds of noisy colour on a clear ground.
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

void CompressMadeUpBands() {
  const std::vector<std::uint8_t> rows = MadeUpRows();
  for (const PngEffort effort : {PngEffort::Smallest, PngEffort::Fastest}) {
    const PngBands bands(kSide, kSide, effort);
    for (int band = 0; band < bands.Count(); ++band) {
      const auto first = static_cast<std::size_t>(bands.FirstRow(band) - bands.ContextRows(band)) * kSide * 4;
      const auto size = static_cast<std::size_t>(bands.ContextRows(band) + bands.RowCount(band)) * kSide * 4;
      bands.CompressRun(band, std::span(rows).subspan(first, size));
    }
  }
}

std::vector<std::vector<std::uint8_t>> MadeUpTextures() {
  std::vector<std::vector<std::uint8_t>> files;
  for (int number = 0; number < kTextures; ++number) {
    TBitmap picture(kTextureSide, kTextureSide);
    for (int y = 0; y < kTextureSide; ++y)
      for (int x = 0; x < kTextureSide; ++x)
        picture.SetPixel(x, y, static_cast<TColor>((x * 7 + number * 131) << 16 | (y * 5 + number) << 8 | (x ^ y)));
    files.push_back(EncodeBmp(picture));
  }
  return files;
}

// Every band of every picture of the tileset painted and compressed here,
// as the worker paints them and the helpers compress them.
void MakeBandByBand(BandedFiles& banded) {
  for (std::size_t picture = 0; picture < banded.PictureCount(); ++picture) {
    const PngBands& bands = banded.BandsOf(picture);
    for (int band = 0; band < bands.Count(); ++band) banded.Add(picture, band, bands.CompressRun(band, banded.RowsOf(picture, band)));
  }
}

bool MadeUpBatchMade() {
  const std::vector<std::vector<std::uint8_t>> files = MadeUpTextures();
  std::vector<std::string> names;
  for (int number = 0; number < kTextures; ++number) names.push_back("warm-up-" + std::to_string(number) + ".bmp");
  const SourceOpener open = [&files](std::size_t index) { return std::make_unique<MemorySource>(files[index]); };
  const std::string settings = "size=32\nground=transparent\nblocks\ntileset=warm-up\ntiled-format=xml";
  PageKit tileset(settings, names, open, PageKitPart::TilesetOnly);
  PageKit shown(settings, names, open, PageKitPart::AllButTileset);
  bool made = tileset.OptionError().empty() && shown.OptionError().empty() && tileset.Inputs().size() == names.size();
  for (std::size_t input = 0; input < tileset.Inputs().size(); ++input) {
    made = made && tileset.Convert(input).error.empty() && shown.Convert(input).error.empty();
    made = made && !shown.Files(input).outputs.empty();
  }
  made = made && tileset.BeginBandedTileset().error.empty() && tileset.Banded() != nullptr;
  if (tileset.Banded() != nullptr) MakeBandByBand(*tileset.Banded());
  return made && tileset.FinishBandedTileset().error.empty();
}

}  // namespace

// The bands first: every batch with a tileset or a map compresses them.
bool WarmUp() {
  CompressMadeUpBands();
  return MadeUpBatchMade();
}

}  // namespace tessaro
