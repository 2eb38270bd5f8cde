#include "ProgressReporter.h"

#include <algorithm>

#include "ImagingMessages.h"
#include "ToolMessages.h"

namespace tessaro {
namespace {

// Redrawing on every file would cost more than converting it.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// A bar narrower than this says nothing the count does not.
constexpr std::size_t kMinBarCells = 4;

}  // namespace

std::string FailureLine(const std::string& path, const std::string& message) {
  // A path or a name from a file may hold what a terminal would obey.
  return messages::kToolPrefix + messages::Printable(path) + ": " + messages::Printable(message) + "\n";
}

std::string SummaryLine(std::size_t converted, std::size_t failed, std::uint64_t partialCells) {
  return messages::Summary(converted, failed, partialCells) + "\n";
}

std::string BarText(std::size_t done, std::size_t total, std::size_t columns) {
  const std::string count = std::to_string(done) + '/' + std::to_string(total);
  const std::size_t frame = count.size() + 3;  // "[", "] " and the count
  if (columns < frame + kMinBarCells) return count.substr(0, columns);
  const std::size_t cells = columns - frame;
  const std::size_t filled = total == 0 ? cells : std::min(done, total) * cells / total;
  return '[' + std::string(filled, '#') + std::string(cells - filled, ' ') + "] " + count;
}

ProgressReporter::ProgressReporter(std::ostream& err, std::size_t total, ColumnsQuery barColumns)
    : err_(err), total_(total), barColumns_(std::move(barColumns)) {}

void ProgressReporter::Failure(const std::string& path, const std::string& message) {
  const std::lock_guard lock(mutex_);
  ClearBar();
  err_ << FailureLine(path, message);
  if (barColumns_) DrawBar();
  err_.flush();
}

void ProgressReporter::FileDone() {
  if (!barColumns_) return;
  const std::lock_guard lock(mutex_);
  ++done_;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  DrawBar();
  err_.flush();
}

void ProgressReporter::Finish() {
  if (!barColumns_) return;
  const std::lock_guard lock(mutex_);
  DrawBar();
  err_ << '\n';
  drawnLength_ = 0;
  err_.flush();
}

// Leaves the last column free: writing there makes some terminals wrap.
std::size_t ProgressReporter::UsableColumns() const {
  const int columns = barColumns_();
  return columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
}

void ProgressReporter::DrawBar() {
  const std::size_t columns = UsableColumns();
  const std::string text = BarText(done_, total_, columns);
  // Blank what is left of a longer bar drawn before, within today's width.
  const std::size_t previous = std::min(drawnLength_, columns);
  const std::size_t padding = previous > text.size() ? previous - text.size() : 0;
  err_ << '\r' << text << std::string(padding, ' ');
  drawnLength_ = text.size() + padding;
}

void ProgressReporter::ClearBar() {
  if (!barColumns_ || drawnLength_ == 0) return;
  err_ << '\r' << std::string(std::min(drawnLength_, UsableColumns()), ' ') << '\r';
  drawnLength_ = 0;
}

}  // namespace tessaro
