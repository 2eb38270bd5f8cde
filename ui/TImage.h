#pragma once

#include <QWidget>
#include <optional>

#include "Picture.h"

// The image control: holds one picture the size of the control and shows it
// unscaled at its top-left corner, one screen pixel per picture pixel, also
// on a display that scales the window. Until the picture is first drawn the
// control shows nothing, so its parent's face shows through.
class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

  // The control's picture. It is sized on first use to the control as laid
  // out (the control's size in the layout's pixels) and keeps that size; its
  // bitmap does not exist until the first drawing access.
  tessaro::TPicture& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<tessaro::TPicture> picture_;
};
