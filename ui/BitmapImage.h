#pragma once

#include <QImage>
#include <QSize>

#include "Bitmap.h"

namespace tessaro {

// The bitmap as a Qt image of the same size, one image pixel per bitmap
// pixel, opaque. The window converts only where it paints.
QImage ToQImage(const TBitmap& bitmap);

// The bitmap as an opaque Qt image of `size`, each image pixel the bitmap
// pixel under it by nearest neighbour: at a whole multiple of the bitmap's
// size every bitmap pixel becomes an exact block. An empty bitmap or size
// gives a null image.
QImage ToQImage(const TBitmap& bitmap, QSize size);

}  // namespace tessaro
