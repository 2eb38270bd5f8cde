#include "BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "ErrorMessage.h"
#include "ImageError.h"
#include "InterruptWatch.h"
#include "KitMessages.h"
#include "TileConverter.h"

namespace tessaro {
namespace {

// Runs one input's conversion; the message the user sees when it fails.
std::optional<std::string> Attempt(const std::function<void()>& conversion) {
  try {
    conversion();
    return std::nullopt;
  } catch (const std::exception& error) {
    return UserMessageWithReasonOf(error);
  } catch (...) {
    return UserMessageOfCurrentException();
  }
}

}  // namespace

BatchRunner::BatchRunner(const ConversionSettings& settings, unsigned jobs, ProgressReporter& reporter)
    : settings_(settings), jobs_(std::max(jobs, 1u)), reporter_(reporter) {}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs) {
  return Run(inputs, [&inputs](TileConverter& converter, std::size_t index) { converter.Convert(inputs[index]); });
}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs, TileSlots& kept, std::size_t capacity) {
  std::atomic<std::size_t> taken{0};
  return Run(inputs, [&](TileConverter& converter, std::size_t index) {
    std::vector<Tile> tiles = converter.MakeTiles(inputs[index]);
    // Kept only while the tileset still has room, so that memory stays
    // within what one atlas holds. Room is taken in one step, so that inputs
    // checked at the same time never see each other's tiles counted before
    // they are kept.
    const std::size_t count = tiles.size();
    std::size_t used = taken.load();
    do {
      if (count > capacity - used) throw ImageError(messages::TilesetFull(capacity));
    } while (!taken.compare_exchange_weak(used, used + count));
    kept[index] = std::move(tiles);
  });
}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs, const InputStep& step) {
  const std::size_t count = inputs.size();
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> converted{0};
  std::atomic<std::size_t> failed{0};
  std::atomic<std::uint64_t> partialCells{0};
  auto work = [&] {
    TileConverter converter(settings_);
    for (std::size_t index = next++; index < count && !InterruptWatch::StopRequested(); index = next++) {
      if (const auto message = Attempt([&] { step(converter, index); })) {
        reporter_.Failure(inputs[index].input, *message);
        ++failed;
      } else {
        ++converted;
        partialCells += converter.LastPartialCells();
      }
      reporter_.FileDone();
    }
  };

  const auto threads = static_cast<unsigned>(std::min<std::size_t>(jobs_, count));
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  // The calling thread is one of the workers.
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  workers.clear();  // joins

  return BatchOutcome{converted, failed, partialCells};
}

}  // namespace tessaro
