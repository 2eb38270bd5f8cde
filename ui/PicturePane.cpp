#include "PicturePane.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "BitmapImage.h"

PicturePane::PicturePane(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
}

void PicturePane::SetPicture(tessaro::TBitmap picture) {
  picture_ = std::move(picture);
  update();
}

QSize PicturePane::DisplayedSize(QSize picture, QSize area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  if (picture.width() <= area.width() && picture.height() <= area.height()) {
    const int factor = std::min(area.width() / picture.width(), area.height() / picture.height());
    return picture * factor;
  }
  // Reduced by the axis that overflows most; a very thin picture keeps one
  // pixel across.
  const double scale = std::min(static_cast<double>(area.width()) / picture.width(),
                                static_cast<double>(area.height()) / picture.height());
  const auto reduced = [scale](int length) {
    return std::max(1, static_cast<int>(std::floor(static_cast<double>(length) * scale)));
  };
  return {reduced(picture.width()), reduced(picture.height())};
}

QImage PicturePane::Shown() const { return ShownIn(contentsRect().size()); }

QImage PicturePane::ShownIn(QSize area) const {
  const QSize size = DisplayedSize(QSize(picture_.Width(), picture_.Height()), area);
  return tessaro::ToQImage(picture_, size);
}

void PicturePane::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Sized in device pixels, so that a scaled display gets whole blocks of
  // its own pixels too, then drawn one image pixel per device pixel.
  const qreal scale = painter.deviceTransform().m11();
  const QRect area = contentsRect();
  QImage image = ShownIn(QSize(static_cast<int>(std::floor(area.width() * scale)),
                               static_cast<int>(std::floor(area.height() * scale))));
  if (image.isNull()) return;
  image.setDevicePixelRatio(scale);
  const QSizeF shown = image.deviceIndependentSize();
  painter.drawImage(QPointF(area.x() + (area.width() - shown.width()) / 2,
                            area.y() + (area.height() - shown.height()) / 2),
                    image);
}
