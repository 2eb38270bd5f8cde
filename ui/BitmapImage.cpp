#include "BitmapImage.h"

namespace tessaro {

QImage ToQImage(const TBitmap& bitmap) {
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Format_RGB32 rows are 0xffRRGGBB words, the bitmap's own layout plus
    // an opaque top byte.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x) row[x] = 0xFF000000u | bitmap.Pixel(x, y);
  }
  return image;
}

}  // namespace tessaro
