// Feeds arbitrary bytes to the picture import the way the window runs it,
// then to the tool's reading of the same bytes:
// the file is read sampled for the 32x32 imported picture, stretched into
// it, and projected into the two 62x32 tiles. The product's own refusals
// (ImageError) are expected; anything else escaping, a sanitizer report, a
// hang or a large allocation is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "BmpReader.h"
#include "ByteSource.h"
#include "Canvas.h"
#include "FloorPipeline.h"
#include "FloorProjection.h"
#include "ImageError.h"

namespace {

using tessaro::kImportedSide;
constexpr int kTileWidth = tessaro::TileWidthFor(kImportedSide);
constexpr int kTileHeight = tessaro::TileHeightFor(kImportedSide);

// The sampled read never hands back more than the limit; a larger picture
// would mean memory that depends on the file's declared size.
void RequireWithinLimit(const tessaro::TBitmap& picture) {
  if (picture.Width() > kImportedSide || picture.Height() > kImportedSide) std::abort();
}

void ImportLikeTheWindow(std::span<const std::uint8_t> bytes) {
  tessaro::MemorySource source(bytes);
  const tessaro::TBitmap temporary = tessaro::ReadBmp(source, tessaro::SampleLimit{kImportedSide, kImportedSide});
  RequireWithinLimit(temporary);
  tessaro::TBitmap imported(kImportedSide, kImportedSide);
  tessaro::TBitmap rf(kTileWidth, kTileHeight);
  tessaro::TBitmap lf(kTileWidth, kTileHeight);
  tessaro::TCanvas square(imported);
  tessaro::StretchIntoSquare(temporary, square);
  tessaro::TCanvas rfCanvas(rf);
  tessaro::TCanvas lfCanvas(lf);
  tessaro::ProjectFloor(imported, rfCanvas, lfCanvas, tessaro::clWhite);
}

// The same bytes as the tool reads them: the alpha mask kept, short data
// refused, the tiles laid on a clear ground.
void ConvertLikeTheTool(std::span<const std::uint8_t> bytes) {
  tessaro::MemorySource source(bytes);
  const tessaro::ReadRules rules{.refuseShort = true, .keepTransparency = true};
  const tessaro::TBitmap picture = tessaro::ReadBmp(source, tessaro::SampleLimit{kImportedSide, kImportedSide}, rules);
  RequireWithinLimit(picture);
  tessaro::MakeFloorTiles(picture, tessaro::FloorOptions{.ground = tessaro::clClear});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ImportLikeTheWindow(std::span(data, size));
  } catch (const tessaro::ImageError&) {
    // A refused file: the window shows the message and goes on.
  }
  try {
    ConvertLikeTheTool(std::span(data, size));
  } catch (const tessaro::ImageError&) {
    // The tool reports it and goes on with the next input.
  }
  return 0;
}
