#include "TButton.h"

TButton::TButton(TControl* parent, int left, int top, int width, int height, const std::wstring& caption, int id)
    : TControl(parent, left, top, width, height), id_(id) {
  CreateHandle(L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0);
  SetWindowLongPtrW(Handle(), GWLP_ID, id);
}

bool TButton::Enabled() const { return IsWindowEnabled(Handle()) != 0; }

void TButton::SetEnabled(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

void TButton::SetDefault(bool isDefault) {
  SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetFocus() { ::SetFocus(Handle()); }
