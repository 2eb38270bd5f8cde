#include "TImage.h"

#include <QPainter>
#include <cmath>

#include "BitmapImage.h"

TImage::TImage(TWinControl* parent) : TControl<QWidget>(parent) {
  // Unpainted areas must show the parent's face, never a fill of our own.
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

tessaro::TPicture& TImage::Picture() {
  if (!picture_) picture_.emplace(width(), height());
  return *picture_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  if (!picture_ || !picture_->Exists()) return;
  QPainter painter(this);
  // The painter maps the control's coordinates onto device pixels with the
  // display's scale. The picture is enlarged to the picture's area in device
  // pixels by our own nearest-neighbour sampling and then drawn one image
  // pixel per device pixel, so no scaling of Qt's can smooth it.
  const qreal scale = painter.deviceTransform().m11();
  const tessaro::TBitmap& bitmap = *picture_->Bitmap();
  const QSize device(static_cast<int>(std::lround(bitmap.Width() * scale)),
                     static_cast<int>(std::lround(bitmap.Height() * scale)));
  QImage image = tessaro::ToQImage(bitmap, device);
  image.setDevicePixelRatio(scale);
  painter.drawImage(QPointF(0, 0), image);
}
