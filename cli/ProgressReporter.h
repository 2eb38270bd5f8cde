#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

namespace tessaro {

// Everything the tool says while it converts, on standard error: one line
// per failed input, "tessaro-floors: PATH: MESSAGE", and, when asked for, a
// progress bar kept on the last line of the terminal. Safe to call from any
// number of worker threads at once.
class ProgressReporter {
 public:
  ProgressReporter(std::ostream& err, std::size_t total, bool showBar);

  void Failure(const std::string& path, const std::string& message);
  void FileDone();
  // Draws the bar at its final state and ends its line.
  void Finish();

 private:
  void DrawBar();
  void ClearBar();

  std::mutex mutex_;
  std::ostream& err_;
  std::size_t total_;
  std::size_t done_ = 0;
  bool showBar_;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

// The line for one failed input.
std::string FailureLine(const std::string& path, const std::string& message);

}  // namespace tessaro
