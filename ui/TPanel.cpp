/*
 * Gives the panel its look through QFrame's own one-pixel sunken frame.
 */
#include "TPanel.h"

TPanel::TPanel(TWinControl* parent) : TControl<QFrame>(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setLineWidth(1);
}
