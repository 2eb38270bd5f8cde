/*
 * Draws a sunken frame and relays its children's button messages to the top-level window, so that
 * the form handles them as if the buttons stood on it directly.
 */
#include "TPanel.h"

namespace {
constexpr const wchar_t* kClassName = L"TPanel";
}

TPanel::TPanel(TWinControl* parent) : TControl(parent) {
  RegisterOwnClass(kClassName, GetSysColorBrush(COLOR_BTNFACE));
  // A control parent: Tab and the arrow keys move into its buttons.
  CreateHandle(kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

LRESULT TPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
      // GA_ROOT reaches the form in one step even from nested panels. The result is returned
      // because WM_CTLCOLORBTN is answered with a brush.
      return SendMessageW(GetAncestor(Handle(), GA_ROOT), message, wParam, lParam);
    default:
      return TControl::HandleMessage(message, wParam, lParam);
  }
}

void TPanel::Paint() {
  PAINTSTRUCT paint;
  const HDC device = BeginPaint(Handle(), &paint);
  RECT whole;
  GetClientRect(Handle(), &whole);
  DrawEdge(device, &whole, BDR_SUNKENOUTER, BF_RECT);
  EndPaint(Handle(), &paint);
}
