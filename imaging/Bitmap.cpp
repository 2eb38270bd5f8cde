/*
 * Holds the bitmap's size check and its failure path, and maps display depths to pixel depths.
 */
#include "Bitmap.h"

#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {

PixelDepth DepthForDisplay(int displayDepth) {
  switch (displayDepth) {
    case 15:
    case 16: return PixelDepth::Bits16;
    case 24:
    case 32: return PixelDepth::Bits32;
    default: return PixelDepth::Bits24;
  }
}

TBitmap::TBitmap(int width, int height, TColor fill, PixelDepth depth)
    : width_(width), height_(height), depth_(depth) {
  // Checked before the cast below, which would turn -1 into an enormous count.
  if (width < 0 || height < 0) throw InternalError(messages::kNegativePictureSize);
  // Widened before multiplying: 50000 by 50000 overflows a 32-bit int.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void TBitmap::ThrowOutside() { throw InternalError(messages::kPixelOutsidePicture); }

}  // namespace tessaro
