// Runs the tessaro-floors executable on a pseudo-terminal of a given width,
// as a user's terminal would show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "ScratchFolder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

struct TerminalRun {
  int status = -1;
  std::string screen;  // everything written to the terminal
};

// Starts the tool as the session leader of a new pseudo-terminal `columns`
// wide, with its standard streams on it, and collects what it writes there.
TerminalRun RunOnTerminal(const fs::path& folder, unsigned short columns, const std::vector<std::string>& arguments) {
  TerminalRun run;
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return run;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  const std::string programSide = ptsname(controller);

  std::vector<std::string> argv{TESSARO_FLOORS_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) {
    close(controller);
    return run;
  }
  if (child == 0) {
    setsid();
    const int terminal = open(programSide.c_str(), O_RDWR);  // becomes the controlling terminal
    if (terminal < 0 || ioctl(terminal, TIOCSWINSZ, &size) != 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(terminal, 0);
    dup2(terminal, 1);
    dup2(terminal, 2);
    close(controller);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(controller, buffer, sizeof buffer);
    if (count > 0) {
      run.screen.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program side is closed
    }
  }
  close(controller);
  int raw = 0;
  waitpid(child, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::vector<std::string> TerminalLines(const std::string& screen) {
  std::vector<std::string> lines{""};
  for (const char c : screen) {
    if (c == '\r' || c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

class ToolTerminalTest : public ::testing::TestWithParam<unsigned short> {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-terminal"};
  const fs::path folder_ = scratch_.Path();
};

// 40 good inputs and 2 bad ones: the bar never reaches the last column, ends
// full at 42/42, and the summary line follows it.
TEST_P(ToolTerminalTest, BarFitsTheTerminalAndASummaryFollows) {
  const unsigned short columns = GetParam();
  std::vector<std::string> arguments{"-j", "2", "-o", "tiles"};
  for (int index = 0; index < 40; ++index) {
    const std::string name = "texture" + std::to_string(index) + ".bmp";
    testing::WriteFile((folder_ / name).string(), testing::UncompressedBmp(testing::DistinctColours(8, 8), 24));
    arguments.push_back(name);
  }
  for (const char* bad : {"notes.bmp", "readme.bmp"}) {
    testing::WriteFile((folder_ / bad).string(), testing::Bytes(20, 'x'));
    arguments.push_back(bad);
  }

  const TerminalRun run = RunOnTerminal(folder_, columns, arguments);
  EXPECT_EQ(run.status, 1) << run.screen;
  const std::vector<std::string> lines = TerminalLines(run.screen);
  for (const std::string& line : lines) {
    if (line.rfind("tessaro-floors:", 0) != 0) {
      EXPECT_LT(line.size(), columns) << line;
    }
  }
  std::string fullBar = "] 42/42";
  fullBar.insert(0, columns - 1 - fullBar.size(), '#');
  fullBar[0] = '[';
  EXPECT_NE(std::find(lines.begin(), lines.end(), fullBar), lines.end()) << run.screen;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "40 converted, 2 failed"), lines.end()) << run.screen;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "tessaro-floors: notes.bmp: Bitmap image is not valid"), lines.end());
}

INSTANTIATE_TEST_SUITE_P(Widths, ToolTerminalTest, ::testing::Values(30, 200));

}  // namespace
}  // namespace tessaro
#endif  // _WIN32
