// Prints what a shown window of the program under test says, as Windows
// itself holds it: for the visible top-level window whose caption is the
// argument, its caption and then the text of each of its controls, one a
// line, " (disabled)" after a control that is (a message box: its message,
// then its buttons). Exit status 1 when no such window is shown.
// Usage: window_text.exe CAPTION
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  if (IsWindowVisible(control))
    std::printf("%s%s\n", Utf8(TextOf(control)).c_str(), IsWindowEnabled(control) ? "" : " (disabled)");
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const HWND window = FindWindowW(nullptr, argv[1]);
  if (window == nullptr || !IsWindowVisible(window)) return 1;
  std::printf("%s\n", Utf8(TextOf(window)).c_str());
  EnumChildWindows(window, PrintControl, 0);
  return 0;
}
