// tessaro-floors: batch conversion of pictures into isometric floor tiles.

#include <iostream>
#include <string>
#include <vector>

#include "ToolMain.h"

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace {

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = tessaro::RunTool(arguments, std::cout, std::cerr, StandardErrorIsTerminal());
  std::cout.flush();
  return std::cout.fail() ? tessaro::kExitSomeFailed : status;
}
