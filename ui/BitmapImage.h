#pragma once

#include <QImage>

#include "Bitmap.h"

namespace tessaro {

// The bitmap as a Qt image of the same size, one image pixel per bitmap
// pixel, opaque. The window converts only where it paints.
QImage ToQImage(const TBitmap& bitmap);

}  // namespace tessaro
