#pragma once

#include "TControl.h"
#include "TPicture.h"

// The image control: holds one picture the size of the control and shows it
// at its top-left from a device-independent bitmap, each picture pixel a
// crisp block of the display's scale (one device pixel at 96 pixels per
// inch, 2x2 at 192), never smoothed. Until the picture is first drawn the
// control shows nothing, so its parent's face shows through.
class TImage : public TControl {
 public:
  TImage(TControl* parent, int left, int top, int width, int height);

  // The control's picture, sized to the control as laid out; its bitmap does
  // not exist until the first drawing access.
  tessaro::TPicture& Picture() { return picture_; }

  // Shows the picture as it is now.
  void Invalidate();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  tessaro::TPicture picture_;
};
