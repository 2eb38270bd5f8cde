#pragma once

#include <QPushButton>
#include <functional>
#include <string>

#include "TControl.h"

// A push button with its caption; pressing it (a click, Space, or Enter
// where the window gives Enter to it) runs OnClick through the error guard
// (HandlerGuard.h). Tab stops at it.
class TButton : public TControl<QPushButton> {
  Q_OBJECT

 public:
  explicit TButton(TWinControl* parent);

  void SetCaption(const std::string& caption);
  // Shown when the pointer rests on the button; none when empty.
  void SetHint(const std::string& hint);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  // The default button: Enter presses it when no button has the focus.
  void SetDefault(bool isDefault) { setDefault(isDefault); }
  void SetFocus() { setFocus(); }

  std::function<void(TObject* Sender)> OnClick;
};
