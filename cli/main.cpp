// tessaro-floors: batch conversion of pictures into isometric floor tiles.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "TerminalWidth.h"
#include "ToolMain.h"

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int StandardErrorDescriptor() { return _fileno(stderr); }
bool IsTerminal(int descriptor) { return _isatty(descriptor) != 0; }
#else
int StandardErrorDescriptor() { return STDERR_FILENO; }
bool IsTerminal(int descriptor) { return isatty(descriptor) != 0; }
#endif

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // With argc 0 there is no program name to skip, and the range stays empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  tessaro::ColumnsQuery errColumns;
  // Declared outside the if because errColumns refers to it until RunTool returns.
  std::optional<tessaro::TerminalWidth> width;
  if (IsTerminal(StandardErrorDescriptor())) {
    width.emplace(StandardErrorDescriptor());
    errColumns = [&width] { return width->Columns(); };
  }
  const int status = tessaro::RunTool(arguments, std::cout, std::cerr, errColumns);
  // Flushed before the check, so that a write error still waiting in the buffer turns a status of
  // 0 into kExitSomeFailed.
  std::cout.flush();
  return std::cout.fail() ? tessaro::kExitSomeFailed : status;
}
