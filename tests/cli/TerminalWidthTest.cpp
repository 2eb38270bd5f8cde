#include "TerminalWidth.h"

#include <gtest/gtest.h>

// Pseudo-terminals stand in for the user's terminal where there are some.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace tessaro {
namespace {

// A pseudo-terminal pair: the side a terminal emulator holds and the side a
// program writes to.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ >= 0 && grantpt(controller_) == 0 && unlockpt(controller_) == 0)
      program_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (program_ >= 0) close(program_);
    if (controller_ >= 0) close(controller_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool Open() const { return program_ >= 0; }
  int ProgramSide() const { return program_; }

  // What a terminal emulator does when its window is resized.
  void Resize(unsigned short columns) const {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    ioctl(controller_, TIOCSWINSZ, &size);
  }

 private:
  int controller_ = -1;
  int program_ = -1;
};

TEST(TerminalWidthTest, FollowsAResize) {
  const PseudoTerminal terminal;
  ASSERT_TRUE(terminal.Open());
  terminal.Resize(50);
  TerminalWidth width(terminal.ProgramSide());
  EXPECT_EQ(width.Columns(), 50);

  // The kernel signals only the terminal's foreground process group, which
  // this test is not: the signal is raised by hand.
  terminal.Resize(132);
  std::raise(SIGWINCH);
  EXPECT_EQ(width.Columns(), 132);
  terminal.Resize(30);
  std::raise(SIGWINCH);
  EXPECT_EQ(width.Columns(), 30);
}

TEST(TerminalWidthTest, NoTerminalGivesTheFallback) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  TerminalWidth width(pipeEnds[1]);
  EXPECT_EQ(width.Columns(), TerminalWidth::kFallbackColumns);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
}  // namespace tessaro
#endif  // _WIN32
