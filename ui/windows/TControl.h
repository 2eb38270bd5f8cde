#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "TComponent.h"

class TForm;

// What every control of the window shares: a window of the system's, owned
// by the control it stands in and placed there at a position and size given
// in the layout's pixels (96 per inch), scaled to the display's density by
// the form. The window's messages reach the object through its procedure,
// which keeps the object in the window's user data.
class TControl : public TComponent {
 public:
  explicit TControl(TControl* parent);
  ~TControl() override;

  HWND Handle() const { return handle_; }
  TControl* Parent() const { return parent_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Moves the control to its layout rectangle, at the present scale.
  void SetBounds(int left, int top, int width, int height);

  // Places the window at its layout rectangle times `scale`.
  virtual void Place(double scale);
  double Scale() const { return scale_; }

  // A length of the layout in device pixels at the present scale.
  int Scaled(int length) const;

  // Every control within this one, parents before their children.
  void ForEachControlWithin(const std::function<void(TControl&)>& visit) const;

  // The form the control stands in (itself for a form); nullptr for none.
  TForm* Form();

  // The control a window of this program belongs to, or nullptr.
  static TControl* FromHandle(HWND window);

 protected:
  // Creates the window as a child of the parent's, or a top-level window
  // when there is no parent; `className` is one the system has or one this
  // layer registered (RegisterOwnClass). A child takes its form's font.
  void CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD extendedStyle);

  // Registers a class whose windows deliver their messages to HandleMessage.
  static void RegisterOwnClass(const wchar_t* className, HBRUSH background, HICON icon = nullptr);

  // The messages of a window of an own class; the default passes them on.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void SetScale(double scale) { scale_ = scale; }

  // A command identifier no other control of the same window has.
  int TakeControlId();

 private:
  static LRESULT CALLBACK OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TControl* parent_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  HWND handle_ = nullptr;
  // Clear of IDOK and IDCANCEL; counted by the window's top control.
  int nextControlId_ = 101;
};

// A control that holds others: the form or a panel.
using TWinControl = TControl;
