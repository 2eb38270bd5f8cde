// Feeds arbitrary bytes to the PNG reader as the floor pipeline reads an
// input for the default 32x32 square, then stretches and projects the result
// as the pipeline does. The product's own refusals (ImageError) are expected;
// anything else escaping, a sanitizer report, a hang or a large allocation
// is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ByteSource.h"
#include "FloorPipeline.h"
#include "ImageError.h"
#include "PngReader.h"

namespace {

constexpr int kSide = 32;

// As the tool reads: transparency kept, short data refused; the tiles laid
// on a coloured and on a clear ground.
void ConvertLikeTheTool(std::span<const std::uint8_t> bytes) {
  tessaro::MemorySource source(bytes);
  const tessaro::ReadRules rules{.refuseShort = true, .keepTransparency = true};
  const tessaro::TBitmap picture = tessaro::PngReader(tessaro::SampleLimit{kSide, kSide}, rules).Read(source);
  // The sampled read never hands back more than the limit.
  if (picture.Width() > kSide || picture.Height() > kSide || picture.Empty()) std::abort();
  for (const tessaro::TColor ground : {tessaro::TColor{0x3A5F0B}, tessaro::clClear}) {
    const tessaro::FloorTiles tiles = tessaro::MakeFloorTiles(picture, tessaro::FloorOptions{.side = kSide, .ground = ground});
    if (tiles.rf.Width() != 2 * kSide - 2) std::abort();
    // On a coloured ground nothing is left transparent.
    if (tessaro::IsOpaque(ground) && !tessaro::IsOpaque(tiles.imported.Pixel(0, 0))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ConvertLikeTheTool(std::span(data, size));
  } catch (const tessaro::ImageError&) {
    // A refused file: the tool reports it and goes on with the next input.
  }
  return 0;
}
