#pragma once

namespace tessaro {

// Turns an interrupt (Ctrl+C) or termination request into a request to stop
// taking new inputs, so that the inputs being converted finish or fail
// cleanly and no temporary file is left behind. A second request ends the
// process at once, as usual. Only one watch may exist at a time; when it goes
// away both signals get their default handling back (the tool installs no
// handlers of its own before or after).
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // Whether a stop was requested since the watch began.
  static bool StopRequested();

  // After the work has stopped: ends the process the way the signal would
  // have, so that the caller's shell sees an interrupted command.
  [[noreturn]] static void EndAsInterrupted();
};

}  // namespace tessaro
