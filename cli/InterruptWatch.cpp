#include "InterruptWatch.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace tessaro {
namespace {

// A signal handler can reach nothing but objects of static storage duration,
// and of those only lock-free atomics: this is the one such state of the tool.
std::atomic<int>& PendingSignal() {
  static std::atomic<int> signal{0};
  return signal;
}

static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal) {
  PendingSignal().store(signal);
  std::signal(signal, SIG_DFL);  // a second request ends the process at once
}

}  // namespace

InterruptWatch::InterruptWatch() {
  PendingSignal().store(0);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

InterruptWatch::~InterruptWatch() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

bool InterruptWatch::StopRequested() { return PendingSignal().load() != 0; }

void InterruptWatch::EndAsInterrupted() {
  const int signal = PendingSignal().load();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // if the default action did not end the process
}

}  // namespace tessaro
