/*
 * Ties a control object to a system window in both directions: the object keeps the handle, and
 * the window's user data keeps the object. A derived constructor registers its class if it needs
 * one of its own and then calls CreateHandle. From then on OwnClassProcedure finds the object for
 * a message and passes it to the virtual HandleMessage. Bounds are kept in layout pixels and
 * multiplied by the scale at every placement, so repeated changes of scale do not pile up rounding
 * errors.
 */
#include "TControl.h"

#include <cmath>

#include "TForm.h"

TControl::TControl(TControl* parent) : TComponent(parent), parent_(parent) {
  // Starts at the parent's scale, so a child made after the form was rescaled is placed correctly
  // by its first SetBounds.
  if (parent_ != nullptr) scale_ = parent_->Scale();
}

TControl::~TControl() {
  // A window whose object is gone must no longer reach it; a child goes with
  // its parent's window, which its form destroys first.
  if (handle_ == nullptr || !IsWindow(handle_)) return;
  // Cleared before DestroyWindow, so that the messages sent during destruction find no object and
  // get the system's default handling.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Place(scale_);
}

// Halves round away from zero: 10 at scale 1.25 is 12.5 and gives 13, and -11 at 1.5 is -16.5 and
// gives -17.
int TControl::Scaled(int length) const { return static_cast<int>(std::lround(length * scale_)); }

void TControl::Place(double scale) {
  scale_ = scale;
  SetWindowPos(handle_, nullptr, Scaled(left_), Scaled(top_), Scaled(width_), Scaled(height_),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::ForEachControlWithin(const std::function<void(TControl&)>& visit) const {
  for (TComponent* component : Components()) {
    // Owned components that are not controls, such as a dialog object, are passed over.
    if (auto* control = dynamic_cast<TControl*>(component)) {
      visit(*control);
      control->ForEachControlWithin(visit);
    }
  }
}

TForm* TControl::Form() {
  TControl* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return dynamic_cast<TForm*>(top);
}

TControl* TControl::FromHandle(HWND window) {
  return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int TControl::TakeControlId() {
  TControl* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  // Counting at the topmost control lets a button in a panel and one directly on the form draw
  // from one sequence, which a search by identifier over the whole form relies on.
  return top->nextControlId_++;
}

void TControl::CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD extendedStyle) {
  const HWND parentHandle = parent_ != nullptr ? parent_->Handle() : nullptr;
  handle_ = CreateWindowExW(extendedStyle, className, text.c_str(), style, Scaled(left_), Scaled(top_),
                            Scaled(width_), Scaled(height_), parentHandle, nullptr, GetModuleHandleW(nullptr), this);
  // A window of a system class does not run OwnClassProcedure, so this is where its object is
  // stored; for an own class it repeats what WM_NCCREATE stored.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (parent_ == nullptr) return;
  if (TForm* form = Form(); form != nullptr && form->Font() != nullptr)
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()), FALSE);
}

void TControl::RegisterOwnClass(const wchar_t* className, HBRUSH background, HICON icon) {
  WNDCLASSEXW windowClass{};
  // Later controls of a class already registered stop here, so the first caller's background and
  // icon stay in force.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &TControl::OwnClassProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  windowClass.hbrBackground = background;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

LRESULT TControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TControl::OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = FromHandle(window);
  if (control == nullptr && message == WM_NCCREATE) {
    // The first messages come before CreateWindowEx returns the handle.
    control = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    control->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  }
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return control->HandleMessage(message, wParam, lParam);
}
