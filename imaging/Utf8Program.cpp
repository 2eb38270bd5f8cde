/*
 * Supplies the program's strings as UTF-8. On Windows it replaces the process-wide locale and
 * converts UTF-16 text in two calls, one to measure and one to fill; elsewhere the arguments pass
 * through unchanged.
 */
#include "Utf8Program.h"

#ifdef _WIN32
#include <codecvt>
#include <locale>

#include <windows.h>
#include <shellapi.h>
#endif

namespace tessaro {

#ifdef _WIN32

// The new locale owns the facet and deletes it, so the bare new does not leak.
void UseUtf8Paths() {
  // The standard's own UTF-8 conversion, deprecated for want of a
  // successor but the one facet std::filesystem consults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  std::locale::global(std::locale(std::locale::classic(), new std::codecvt_utf8_utf16<wchar_t>));
#pragma GCC diagnostic pop
}

std::string Utf8FromWide(const std::wstring& wide) {
  // A length of zero makes the Windows call fail, so empty text returns early.
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  // With an explicit length no terminator is counted: one wide "é" measures two bytes.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring WideFromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

std::vector<std::string> Utf8ArgumentsAfterProgram(int, char**) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int index = 1; index < count; ++index) arguments.push_back(Utf8FromWide(wide[index]));
  // The array and its strings are one block, released by a single LocalFree.
  LocalFree(wide);
  return arguments;
}

#else

void UseUtf8Paths() {}

std::vector<std::string> Utf8ArgumentsAfterProgram(int argc, char** argv) {
  // argc may be 0, which would put the range's start past its end.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

#endif

}  // namespace tessaro
