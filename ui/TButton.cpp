/*
 * Routes Qt's click signal to OnClick through the error guard.
 */
#include "TButton.h"

#include "HandlerGuard.h"

TButton::TButton(TWinControl* parent) : TControl<QPushButton>(parent) {
  setFocusPolicy(Qt::StrongFocus);
  tessaro::BindClick(this, this, [this] {
    // Looked up at each click, so OnClick may be set after construction.
    if (OnClick) OnClick(this);
  });
}

void TButton::SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

void TButton::SetHint(const std::string& hint) { setToolTip(QString::fromStdString(hint)); }
