#pragma once

#include <QFrame>

#include "TControl.h"

// A panel: a frame of one lowered outer bevel on the window's face, without
// a caption, holding other controls.
class TPanel : public TControl<QFrame> {
  Q_OBJECT

 public:
  explicit TPanel(TWinControl* parent);
};
