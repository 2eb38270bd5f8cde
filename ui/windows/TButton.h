#pragma once

#include <functional>
#include <string>

#include "TControl.h"

// A push button of the system's, with its caption; pressing it (a click,
// Space, or Enter where the window gives Enter to it) runs OnClick through
// the window's error guard.
class TButton : public TControl {
 public:
  TButton(TControl* parent, int left, int top, int width, int height, const std::wstring& caption, int id);

  int Id() const { return id_; }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The default button: Enter presses it when no button has the focus.
  void SetDefault(bool isDefault);
  void SetFocus();

  std::function<void()> OnClick;

 private:
  int id_;
};
