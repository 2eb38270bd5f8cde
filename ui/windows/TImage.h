#pragma once

#include <optional>

#include "TControl.h"
#include "TPicture.h"

// The image control: holds one picture the size of the control and shows it
// at its top-left from a device-independent bitmap, each picture pixel a
// crisp block of the display's scale (one device pixel at 96 pixels per
// inch, 2x2 at 192), never smoothed. Until the picture is first drawn the
// control shows nothing, so its parent's face shows through.
class TImage : public TControl {
 public:
  explicit TImage(TWinControl* parent);

  // The control's picture. It is sized on first use to the control as laid
  // out (the control's size in the layout's pixels) and keeps that size; its
  // bitmap does not exist until the first drawing access.
  tessaro::TPicture& Picture();

  // Shows the picture as it is now.
  void Invalidate();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  std::optional<tessaro::TPicture> picture_;
};
