#include "TerminalWidth.h"

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace {

// Set by the resize handler, which can reach only lock-free atomics of
// static storage duration; cleared when the width is asked again.
std::atomic<bool>& ResizePending() {
  static std::atomic<bool> pending{false};
  return pending;
}

static_assert(std::atomic<bool>::is_always_lock_free);

#ifndef _WIN32
extern "C" void OnResize(int) { ResizePending().store(true); }
#endif

}  // namespace

#ifdef _WIN32

// The console has no resize signal: it is asked on every call.
TerminalWidth::TerminalWidth(int descriptor) : descriptor_(descriptor) { ResizePending().store(true); }
TerminalWidth::~TerminalWidth() = default;

int TerminalWidth::Query() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_));
  if (!GetConsoleScreenBufferInfo(handle, &info)) return kFallbackColumns;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? columns : kFallbackColumns;
}

int TerminalWidth::Columns() { return Query(); }

#else

TerminalWidth::TerminalWidth(int descriptor) : descriptor_(descriptor) {
  ResizePending().store(false);
  std::signal(SIGWINCH, OnResize);
}

TerminalWidth::~TerminalWidth() { std::signal(SIGWINCH, SIG_DFL); }

int TerminalWidth::Query() const {
  winsize size{};
  if (ioctl(descriptor_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kFallbackColumns;
  return size.ws_col;
}

int TerminalWidth::Columns() {
  if (columns_ == 0 || ResizePending().exchange(false)) columns_ = Query();
  return columns_;
}

#endif

}  // namespace tessaro
