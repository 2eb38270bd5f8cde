#include "Bitmap.h"

#include "InternalError.h"
#include "Messages.h"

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
  if (width < 0 || height < 0) throw InternalError(messages::kNegativePictureSize);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::size_t TBitmap::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw InternalError(messages::kPixelOutsidePicture);
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

}  // namespace tessaro
