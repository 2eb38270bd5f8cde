#pragma once

#include <windows.h>

#include <string>

// What every control of the window shares: a window of the system's, placed
// in its parent at a position and size given in the layout's pixels (96 per
// inch) and scaled to the display's density by the form. The window's
// messages reach the object through its procedure, which keeps the object
// in the window's user data.
class TControl {
 public:
  TControl(TControl* parent, int left, int top, int width, int height);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  HWND Handle() const { return handle_; }
  TControl* Parent() const { return parent_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Places the window at its layout rectangle times `scale`.
  virtual void Place(double scale);
  double Scale() const { return scale_; }

  // A length of the layout in device pixels at the present scale.
  int Scaled(int length) const;

 protected:
  // Creates the window as a child of the parent's, or a top-level window
  // when there is no parent; `className` is one the system has or one this
  // layer registered (RegisterOwnClass).
  void CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD extendedStyle);

  // Registers a class whose windows deliver their messages to HandleMessage.
  static void RegisterOwnClass(const wchar_t* className, HBRUSH background, HICON icon = nullptr);

  // The messages of a window of an own class; the default passes them on.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void SetScale(double scale) { scale_ = scale; }

 private:
  static LRESULT CALLBACK OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TControl* parent_;
  int left_;
  int top_;
  int width_;
  int height_;
  double scale_ = 1.0;
  HWND handle_ = nullptr;
};
