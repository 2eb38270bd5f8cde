/*
 * Wraps one system push button: the constructor creates its window, the setters act on that
 * window, and Click passes a press on to OnClick.
 */
#include "TButton.h"

#include "HandlerGuard.h"
#include "TForm.h"
#include "Utf8Program.h"

TButton::TButton(TWinControl* parent) : TControl(parent), id_(TakeControlId()) {
  CreateHandle(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0);
  SetWindowLongPtrW(Handle(), GWLP_ID, id_);
}

void TButton::SetCaption(const std::string& caption) {
  SetWindowTextW(Handle(), tessaro::WideFromUtf8(caption).c_str());
}

bool TButton::Enabled() const { return IsWindowEnabled(Handle()) != 0; }

void TButton::SetEnabled(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

void TButton::SetDefault(bool isDefault) {
  // The message restyles and redraws the button; the form is told separately which button is its
  // default.
  SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  if (TForm* form = Form()) form->SetDefaultButton(isDefault ? this : nullptr);
}

void TButton::SetFocus() { ::SetFocus(Handle()); }

void TButton::Click() {
  // An unset OnClick is skipped, since calling an empty std::function throws.
  if (Enabled() && OnClick) tessaro::RunHandler([this] { OnClick(this); });
}
