#include "BitmapImage.h"

namespace tessaro {

QImage ToQImage(const TBitmap& bitmap) { return ToQImage(bitmap, QSize(bitmap.Width(), bitmap.Height())); }

QImage ToQImage(const TBitmap& bitmap, QSize size) {
  if (bitmap.Empty() || size.isEmpty()) return {};
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    // Format_RGB32 rows are 0xffRRGGBB words, the bitmap's own layout plus
    // an opaque top byte.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int sourceY = static_cast<int>(static_cast<long long>(y) * bitmap.Height() / size.height());
    for (int x = 0; x < size.width(); ++x) {
      const int sourceX = static_cast<int>(static_cast<long long>(x) * bitmap.Width() / size.width());
      row[x] = 0xFF000000u | bitmap.Pixel(sourceX, sourceY);
    }
  }
  return image;
}

}  // namespace tessaro
