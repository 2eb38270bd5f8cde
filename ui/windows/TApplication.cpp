#include "TApplication.h"

#include <commctrl.h>

#include "ImagingMessages.h"
#include "InternalError.h"
#include "Utf8Program.h"

namespace {

TApplication*& Running() {
  static TApplication* application = nullptr;
  return application;
}

// Per-monitor awareness (version 2 where the system has it): the system
// leaves every pixel to the program, which lays itself out at each
// monitor's density instead of being blurred by the system's scaling.
void BecomeAwareOfEachMonitor() {
  const HMODULE user = GetModuleHandleW(L"user32.dll");
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  const auto setContext =
      reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
  if (setContext != nullptr && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  if (setContext != nullptr && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
  SetProcessDPIAware();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : arguments_(tessaro::Utf8ArgumentsAfterProgram(argc, argv)) {
  Running() = this;
  BecomeAwareOfEachMonitor();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

TApplication::~TApplication() {
  forms_.clear();
  Running() = nullptr;
}

TApplication& TApplication::Current() {
  if (Running() == nullptr) throw tessaro::InternalError("no application is running");
  return *Running();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) {
    mainForm_ = form.get();
    form->SetMainForm(true);
  }
  forms_.push_back(std::move(form));
}

int TApplication::Run() {
  if (mainForm_ != nullptr) mainForm_->Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog keys: Tab between the buttons, Enter for the focused or the
    // default button.
    const HWND window = GetAncestor(message.hwnd, GA_ROOT);
    if (window != nullptr && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void TApplication::HandleException(const std::string& message) {
  ReleaseCapture();
  presenter_(title_, tessaro::messages::WithFullStop(message));
}

void TApplication::ShowErrorBox(const std::string& caption, const std::string& text) {
  // Owned by the active window of the program, which stays disabled while
  // the box is open and is active again once it closes.
  HWND owner = GetActiveWindow();
  if (owner == nullptr && Running() != nullptr && Running()->mainForm_ != nullptr)
    owner = Running()->mainForm_->Handle();
  MessageBoxW(owner, tessaro::WideFromUtf8(text).c_str(), tessaro::WideFromUtf8(caption).c_str(),
              MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}
