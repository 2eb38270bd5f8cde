#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

namespace tessaro {

// The width of the terminal the bar is drawn on, asked before each drawing
// so that the bar follows a resize. Empty when standard error is no terminal.
using ColumnsQuery = std::function<int()>;

// Everything the tool says while it converts, on standard error: one line
// per failed input, "tessaro-floors: PATH: MESSAGE", and, when asked for, a
// progress bar kept on the last line of the terminal, one column short of its
// width so that it never wraps. Safe to call from any number of worker
// threads at once.
class ProgressReporter {
 public:
  // `barColumns` empty: no bar.
  ProgressReporter(std::ostream& err, std::size_t total, ColumnsQuery barColumns);

  void Failure(const std::string& path, const std::string& message);
  void FileDone();
  // Draws the bar at its final state and ends its line.
  void Finish();

 private:
  void DrawBar();
  void ClearBar();
  std::size_t UsableColumns() const;

  std::mutex mutex_;
  std::ostream& err_;
  std::size_t total_;
  std::size_t done_ = 0;
  ColumnsQuery barColumns_;
  std::size_t drawnLength_ = 0;  // of the bar line now on the terminal
  std::chrono::steady_clock::time_point lastDrawn_{};
};

// The line for one failed input.
std::string FailureLine(const std::string& path, const std::string& message);

// The line after a run: "2000 converted, 2 failed", and with --slice
// ", 3 partial cells skipped" when a sheet's edge cut any cell short.
std::string SummaryLine(std::size_t converted, std::size_t failed, std::uint64_t partialCells = 0);

// The bar's text for `done` of `total` inputs in at most `columns`
// characters: "[####    ] 3/8", or only the count when the bar has no room.
std::string BarText(std::size_t done, std::size_t total, std::size_t columns);

}  // namespace tessaro
