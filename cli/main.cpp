// tessaro-floors: batch conversion of pictures into isometric floor tiles.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "TerminalWidth.h"
#include "ToolMain.h"
#include "Utf8Program.h"

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int StandardErrorDescriptor() { return _fileno(stderr); }
bool IsTerminal(int descriptor) { return _isatty(descriptor) != 0; }
// The console shows what the tool writes, UTF-8, as UTF-8 while it runs,
// and its own code page again afterwards.
class ConsoleInUtf8 {
 public:
  // The old code page is read in the initialiser, which runs before the body changes it; the
  // destructor depends on that order.
  ConsoleInUtf8() : before_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
  ~ConsoleInUtf8() { SetConsoleOutputCP(before_); }
  ConsoleInUtf8(const ConsoleInUtf8&) = delete;
  ConsoleInUtf8& operator=(const ConsoleInUtf8&) = delete;

 private:
  UINT before_;
};
#else
int StandardErrorDescriptor() { return STDERR_FILENO; }
bool IsTerminal(int descriptor) { return isatty(descriptor) != 0; }
// Empty, so that main can declare its console object on every platform.
struct ConsoleInUtf8 {};
#endif

}  // namespace

int main(int argc, char** argv) {
  // Has to come before any input or output on the standard streams; later its effect is up to the
  // library.
  std::ios::sync_with_stdio(false);
  tessaro::UseUtf8Paths();
  [[maybe_unused]] const ConsoleInUtf8 console;
  const std::vector<std::string> arguments = tessaro::Utf8ArgumentsAfterProgram(argc, argv);
  tessaro::ColumnsQuery errColumns;
  std::optional<tessaro::TerminalWidth> width;
  if (IsTerminal(StandardErrorDescriptor())) {
    width.emplace(StandardErrorDescriptor());
    // The query refers to width instead of owning it, which holds because RunTool returns before
    // main's variables go. Without a terminal the query stays empty and no bar is drawn.
    errColumns = [&width] { return width->Columns(); };
  }
  const int status = tessaro::RunTool(arguments, std::cout, std::cerr, errColumns);
  // Buffered text may fail to be written only now, for instance on a full disk, so the flush
  // precedes the test.
  std::cout.flush();
  return std::cout.fail() ? tessaro::kExitSomeFailed : status;
}
