#include "BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "ImageError.h"
#include "InterruptWatch.h"
#include "Messages.h"
#include "TileConverter.h"

namespace tessaro {
namespace {

// Converts one input; the message the user sees when it fails.
std::optional<std::string> ConvertOne(TileConverter& converter, const PlannedInput& planned) {
  try {
    converter.Convert(planned);
    return std::nullopt;
  } catch (const ImageError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return messages::kOutOfMemory;
  } catch (const std::exception& error) {
    // Anything else (a file system failure the library reports in its own
    // words) still fails only this input.
    return error.what();
  }
}

}  // namespace

BatchRunner::BatchRunner(const ConversionSettings& settings, unsigned jobs, ProgressReporter& reporter)
    : settings_(settings), jobs_(std::max(jobs, 1u)), reporter_(reporter) {}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> converted{0};
  std::atomic<std::size_t> failed{0};
  auto work = [&] {
    TileConverter converter(settings_);
    for (std::size_t index = next++; index < inputs.size() && !InterruptWatch::StopRequested(); index = next++) {
      if (const auto message = ConvertOne(converter, inputs[index])) {
        reporter_.Failure(inputs[index].input, *message);
        ++failed;
      } else {
        ++converted;
      }
      reporter_.FileDone();
    }
  };

  const auto threads = static_cast<unsigned>(std::min<std::size_t>(jobs_, inputs.size()));
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  // The calling thread is one of the workers.
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  workers.clear();  // joins

  return BatchOutcome{converted, failed};
}

}  // namespace tessaro
