#pragma once

#include <QWidget>
#include <optional>

#include "TControl.h"
#include "TPicture.h"

// The image control: holds one picture the size of the control and shows it
// filling the control, each picture pixel a crisp block: one device pixel on
// an unscaled display, k×k on a display scaled by a whole factor k, and
// nearest-neighbour blocks of one or two sizes at a fractional scale, never
// smoothed. Until the picture is first drawn the control shows nothing, so
// its parent's face shows through.
class TImage : public TControl<QWidget> {
  Q_OBJECT

 public:
  explicit TImage(TWinControl* parent = nullptr);

  // The control's picture. It is sized on first use to the control as laid
  // out (the control's size in the layout's pixels) and keeps that size; its
  // bitmap does not exist until the first drawing access.
  tessaro::TPicture& Picture();

  // Shows the picture as it is now.
  void Invalidate() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<tessaro::TPicture> picture_;
};
