#pragma once

#include <QFrame>
#include <QImage>
#include <QSize>

#include "Bitmap.h"

// The picture area of the dialogs' preview: a sunken panel that shows one
// picture centred in it, as large as fits with crisp pixels. A picture that
// fits is enlarged by the largest whole factor, so each pixel becomes an
// exact square block; a larger one is reduced to fit with its proportions
// kept. Both by nearest neighbour, never smoothed, in device pixels.
class PicturePane : public QFrame {
  Q_OBJECT

 public:
  explicit PicturePane(QWidget* parent = nullptr);

  // An empty picture shows nothing.
  void SetPicture(tessaro::TBitmap picture);

  // The size a picture of `picture` pixels is shown at in an area of `area`
  // pixels; empty when either is empty.
  static QSize DisplayedSize(QSize picture, QSize area);

  // The picture as painted on an unscaled display at the pane's present
  // size; null when there is none.
  QImage Shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage ShownIn(QSize area) const;

  tessaro::TBitmap picture_;
};
