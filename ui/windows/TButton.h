#pragma once

#include <functional>
#include <string>

#include "TControl.h"

// A push button of the system's, with its caption; pressing it (a click,
// Space, or Enter where the window gives Enter to it) runs OnClick through
// the window's error guard. Tab stops at it.
class TButton : public TControl {
 public:
  explicit TButton(TWinControl* parent);

  // The command identifier its presses reach the form with.
  int Id() const { return id_; }
  void SetCaption(const std::string& caption);
  // A hint is Qt's tooltip; the window on Windows shows none.
  void SetHint(const std::string& /*hint*/) {}
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The default button: Enter presses it when no button has the focus.
  void SetDefault(bool isDefault);
  void SetFocus();

  std::function<void(TObject* Sender)> OnClick;

  // Runs OnClick through the error guard, if the button is enabled.
  void Click();

 private:
  int id_;
};
