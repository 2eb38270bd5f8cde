#pragma once

#include "TControl.h"

// A panel: a frame of one lowered outer bevel on the button face, without a
// caption, holding other controls. What its buttons report goes on to the
// window it stands in.
class TPanel : public TControl {
 public:
  explicit TPanel(TWinControl* parent);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
};
