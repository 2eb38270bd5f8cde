#include "ProgressReporter.h"

#include "Messages.h"

namespace tessaro {
namespace {

constexpr std::size_t kBarWidth = 40;
// Redrawing on every file would cost more than converting it.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

std::string FailureLine(const std::string& path, const std::string& message) {
  return messages::kToolPrefix + path + ": " + message + "\n";
}

ProgressReporter::ProgressReporter(std::ostream& err, std::size_t total, bool showBar)
    : err_(err), total_(total), showBar_(showBar) {}

void ProgressReporter::Failure(const std::string& path, const std::string& message) {
  const std::lock_guard lock(mutex_);
  ClearBar();
  err_ << FailureLine(path, message);
  if (showBar_) DrawBar();
  err_.flush();
}

void ProgressReporter::FileDone() {
  if (!showBar_) return;
  const std::lock_guard lock(mutex_);
  ++done_;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  DrawBar();
  err_.flush();
}

void ProgressReporter::Finish() {
  if (!showBar_) return;
  const std::lock_guard lock(mutex_);
  DrawBar();
  err_ << '\n';
  err_.flush();
}

void ProgressReporter::DrawBar() {
  const std::size_t filled = total_ == 0 ? kBarWidth : done_ * kBarWidth / total_;
  err_ << '\r' << '[' << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] " << done_ << '/'
       << total_;
}

void ProgressReporter::ClearBar() {
  if (showBar_) err_ << '\r' << std::string(kBarWidth + 32, ' ') << '\r';
}

}  // namespace tessaro
