#include "TImage.h"

#include <QPainter>

#include "BitmapImage.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {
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
  QImage image = tessaro::ToQImage(*picture_->Bitmap());
  // The painter maps the control's coordinates onto device pixels with the
  // display's scale; an image with that same ratio is drawn one image pixel
  // per device pixel, so a scaled display does not enlarge the picture.
  image.setDevicePixelRatio(painter.deviceTransform().m11());
  painter.drawImage(QPointF(0, 0), image);
}
