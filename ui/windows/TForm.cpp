/*
 * Runs a top-level window: its scale, font, buttons, closing and dropped files. Rescale is the
 * centre of the layout: the constructor, SetClientSize and a change of density all go through it,
 * and it sets the scale, frame, font and child positions in that order. Button presses arrive as
 * WM_COMMAND, directly or passed on by a panel, and are matched to a button by identifier. Work
 * that must wait is queued in later_ and run when a posted message comes back to HandleMessage.
 */
#include "TForm.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "HandlerGuard.h"
#include "TButton.h"
#include "Utf8Program.h"

namespace {

constexpr const wchar_t* kClassName = L"TForm";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_CONTROLPARENT;
constexpr UINT kRunLater = WM_APP + 1;
constexpr int kLayoutDpi = 96;
// The window font's height in the layout's pixels: 8 points at 96 per inch.
constexpr int kFontHeight = -11;

double SystemScale() { return static_cast<double>(GetDpiForSystem()) / kLayoutDpi; }

}  // namespace

TForm::TForm() : TControl(nullptr) {
  RegisterOwnClass(kClassName, GetSysColorBrush(COLOR_BTNFACE),
                   LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
  SetScale(SystemScale());
  CreateHandle(kClassName, L"", kStyle, kExtendedStyle);
  // The density of the monitor the window opened on.
  Rescale(static_cast<double>(GetDpiForWindow(Handle())) / kLayoutDpi, nullptr);
  DragAcceptFiles(Handle(), TRUE);
}

TForm::~TForm() {
  // Destroyed while the form is whole, so that the main window's end still
  // ends the message loop; the controls' windows go with it.
  if (IsWindow(Handle())) DestroyWindow(Handle());
  if (font_ != nullptr) DeleteObject(font_);
}

void TForm::SetCaption(const std::string& caption) {
  SetWindowTextW(Handle(), tessaro::WideFromUtf8(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
  // The unscaled size is what is kept, since FrameFor derives the frame from it again at each new
  // scale.
  clientWidth_ = width;
  clientHeight_ = height;
  Rescale(Scale(), nullptr);
}

int TForm::DisplayColourDepth() const {
  const HDC screen = GetDC(nullptr);
  // Colour bits may be spread over planes, so the depth is the product: 32 bits on 1 plane give
  // 32.
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

RECT TForm::FrameFor(double scale) const {
  RECT frame{0, 0, static_cast<LONG>(std::lround(clientWidth_ * scale)),
             static_cast<LONG>(std::lround(clientHeight_ * scale))};
  // Grows the client rectangle outwards by the borders and caption, so left and top can turn
  // negative and callers must take differences for the size. A 400 by 300 layout at scale 1.5
  // enters as 600 by 450, with borders for 144 dots per inch.
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExtendedStyle, static_cast<UINT>(std::lround(scale * kLayoutDpi)));
  return frame;
}

SIZE TForm::ClientSize() const {
  RECT client;
  GetClientRect(Handle(), &client);
  return SIZE{client.right, client.bottom};
}

void TForm::SetDefaultButton(TButton* button) { defaultButton_ = button; }

void TForm::Show() {
  // SW_SHOWDEFAULT applies the show state the program was started with, which should count for the
  // first showing alone; later ones keep the position the user left.
  if (!shownBefore_) {
    shownBefore_ = true;
    CentreOnPrimaryScreen();
    ShowWindow(Handle(), SW_SHOWDEFAULT);
  } else {
    ShowWindow(Handle(), SW_SHOW);
  }
  UpdateWindow(Handle());
}

void TForm::CentreOnPrimaryScreen() {
  RECT frame;
  GetWindowRect(Handle(), &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // A frame 600 wide on a screen 1920 wide starts at 660. One larger than the screen would give a
  // negative start, so 0 keeps its top-left corner in view.
  const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::Rescale(double scale, const RECT* suggested) {
  SetScale(scale);
  const RECT frame = FrameFor(scale);
  // Of the suggested rectangle only the position is used; the size comes from FrameFor, so that
  // the client area matches the layout exactly.
  if (suggested != nullptr)
    SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  else
    SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  UseFont();
  ForEachControlWithin([scale](TControl& control) { control.Place(scale); });
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm::UseFont() {
  const HFONT old = font_;
  // A negative height asks for the height of the characters rather than of the cell. It depends on
  // the scale set beforehand: -11 becomes -17 at 1.5.
  font_ = CreateFontW(Scaled(kFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      L"MS Sans Serif");
  ForEachControlWithin([this](TControl& control) {
    SendMessageW(control.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  });
  // The old font goes last, because a control goes on using the handle it was given until
  // WM_SETFONT hands it another.
  if (old != nullptr) DeleteObject(old);
}

void TForm::PostLater(std::function<void()> work) {
  // Each call posts its own message, but the first one to arrive runs everything queued by then;
  // the others find an empty list and do nothing.
  later_.push_back(std::move(work));
  PostMessageW(Handle(), kRunLater, 0, 0);
}

void TForm::PressButton(int id) {
  TButton* pressed = nullptr;
  ForEachControlWithin([id, &pressed](TControl& control) {
    if (auto* button = dynamic_cast<TButton*>(&control); button != nullptr && button->Id() == id) pressed = button;
  });
  // Clicked after the walk has ended, so a handler that adds or frees controls does not change a
  // component list while it is being iterated. An identifier that matches no button is ignored.
  if (pressed != nullptr) pressed->Click();
}

void TForm::Close() {
  // Without a handler the window hides, unless it is the main form, which is destroyed below.
  TCloseAction action = caHide;
  if (OnClose) tessaro::RunHandler([this, &action] { OnClose(this, action); });
  if (action == caNone) return;
  // The main window's close ends the program whatever else it asks.
  if (isMainForm_ || action == caFree) {
    DestroyWindow(Handle());
  } else if (action == caMinimize) {
    ShowWindow(Handle(), SW_MINIMIZE);
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::TakeDroppedFiles(HDROP dropped) {
  // The length excludes the closing NUL, so the second call is told one more: for a path of 8
  // characters it gets 9, the last landing on the string's own terminator. DragFinish frees the
  // drop and so must follow the copy.
  const UINT length = DragQueryFileW(dropped, 0, nullptr, 0);
  std::wstring path(length, L'\0');
  DragQueryFileW(dropped, 0, path.data(), length + 1);
  DragFinish(dropped);
  std::error_code error;
  // With the error argument a failed check does not throw but counts as "not a folder", and the
  // path goes on to FileDropped.
  if (path.empty() || std::filesystem::is_directory(std::filesystem::path(path), error)) return;
  const std::string utf8 = tessaro::Utf8FromWide(path);
  // Imported once the drop is over, so the source of the drag is not kept
  // waiting by an error box.
  PostLater([this, utf8] { FileDropped(utf8); });
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Escape arrives as IDCANCEL, which is no button's.
      if (HIWORD(wParam) == BN_CLICKED) PressButton(LOWORD(wParam));
      return 0;
    case DM_GETDEFID:
      // IsDialogMessage asks this to learn which button Enter should press; 0 answers that there
      // is none.
      return defaultButton_ != nullptr ? MAKELRESULT(defaultButton_->Id(), DC_HASDEFID) : 0;
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to
      // the same control.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        ::SetFocus(lastFocus_);
        // Returns without the default handling, which would move the focus to the form itself.
        return 0;
      }
      break;
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DPICHANGED:
      // The high word is the new density: 144 gives a scale of 1.5.
      Rescale(static_cast<double>(HIWORD(wParam)) / kLayoutDpi, reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DROPFILES:
      TakeDroppedFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case kRunLater: {
      std::vector<std::function<void()>> work;
      // Swapped out before running, so a job that calls PostLater adds to a fresh list, served by
      // its own message, and does not disturb this loop.
      work.swap(later_);
      for (const auto& job : work) tessaro::RunHandler(job);
      return 0;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      if (isMainForm_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return TControl::HandleMessage(message, wParam, lParam);
}
