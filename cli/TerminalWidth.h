#pragma once

namespace tessaro {

// The width in columns of the terminal behind a file descriptor, kept up to
// date when the terminal is resized (SIGWINCH on POSIX systems). Only one may
// exist at a time; it restores the previous resize handler when it goes away.
class TerminalWidth {
 public:
  // What Columns() answers when the terminal does not say.
  static constexpr int kFallbackColumns = 80;

  explicit TerminalWidth(int descriptor);
  ~TerminalWidth();
  TerminalWidth(const TerminalWidth&) = delete;
  TerminalWidth& operator=(const TerminalWidth&) = delete;

  // The current width; asks the terminal again only after a resize.
  int Columns();

 private:
  int Query() const;

  int descriptor_;
  int columns_ = 0;  // 0: not asked yet
};

}  // namespace tessaro
