/*
 * Runs a batch of inputs over several threads and counts how they ended. The public Run overloads
 * differ in the step they hand on; RunSteps has the one loop they share. Its threads draw from one
 * atomic index and add to atomic counters, which are read only after the helpers have been joined.
 */
#include "BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "ErrorMessage.h"
#include "InterruptWatch.h"

namespace tessaro {

BatchRunner::BatchRunner(const ConversionSettings& settings, unsigned jobs, ProgressReporter& reporter)
    : settings_(settings), jobs_(std::max(jobs, 1u)), reporter_(reporter) {}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs) {
  return Run(inputs, [&inputs](TileConverter& converter, std::size_t index) { converter.Convert(inputs[index]); });
}

BatchOutcome BatchRunner::Run(TexturesJob& job) {
  return RunSteps(job.Plan().inputs, [&job](TileConverter&, std::size_t index) {
    // The job keeps what the tileset takes; the tool writes nothing else.
    return job.Convert(index);
  });
}

BatchOutcome BatchRunner::Run(const std::vector<PlannedInput>& inputs, const InputStep& step) {
  return RunSteps(inputs, [&step](TileConverter& converter, std::size_t index) {
    InputResult result;
    // RunSteps catches nothing, and an exception leaving a helper thread would end the process, so
    // whatever the step throws is turned into a failure text here.
    try {
      step(converter, index);
      result.partialCells = converter.LastPartialCells();
    } catch (const std::exception& error) {
      result.failure = UserMessageWithReasonOf(error);
    } catch (...) {
      result.failure = UserMessageOfCurrentException();
    }
    return result;
  });
}

BatchOutcome BatchRunner::RunSteps(const std::vector<PlannedInput>& inputs, const ResultStep& step) {
  const std::size_t count = inputs.size();
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> converted{0};
  std::atomic<std::size_t> failed{0};
  std::atomic<std::uint64_t> partialCells{0};
  auto work = [&] {
    TileConverter converter(settings_);
    // Each index goes to one thread. One drawn when a stop is already requested is dropped and
    // counts neither as converted nor as failed.
    for (std::size_t index = next++; index < count && !InterruptWatch::StopRequested(); index = next++) {
      const InputResult result = step(converter, index);
      if (result.failure) {
        reporter_.Failure(inputs[index].input, *result.failure);
        ++failed;
      } else {
        ++converted;
        partialCells += result.partialCells;
      }
      reporter_.FileDone();
    }
  };

  // With 8 jobs and 3 inputs, two helpers join the calling thread. With no inputs none starts, and
  // the calling thread finds nothing to take.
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
