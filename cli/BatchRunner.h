#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ConversionSettings.h"
#include "OutputPlan.h"
#include "ProgressReporter.h"
#include "TexturesJob.h"
#include "TileConverter.h"

namespace tessaro {

struct BatchOutcome {
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::uint64_t partialCells = 0;  // with --slice: cells cut short by an edge
};

// Converts every planned input on up to `jobs` threads. Each thread takes the
// next input not yet taken and converts it with its own converter; a failed
// input is reported and the others go on. Once a stop is requested
// (InterruptWatch) no further input is taken.
class BatchRunner {
 public:
  BatchRunner(const ConversionSettings& settings, unsigned jobs, ProgressReporter& reporter);

  // Loose tiles: each input's files written where the plan puts them.
  BatchOutcome Run(const std::vector<PlannedInput>& inputs);
  // A tileset: each input converted by the job, which keeps its tiles.
  BatchOutcome Run(TexturesJob& job);

  // The same with the work on input `index` given: whatever it throws, of
  // ours or not, fails that input alone, in the words of our vocabulary.
  using InputStep = std::function<void(TileConverter&, std::size_t index)>;
  BatchOutcome Run(const std::vector<PlannedInput>& inputs, const InputStep& step);

 private:
  using ResultStep = std::function<InputResult(TileConverter&, std::size_t index)>;
  BatchOutcome RunSteps(const std::vector<PlannedInput>& inputs, const ResultStep& step);

  ConversionSettings settings_;
  unsigned jobs_;
  ProgressReporter& reporter_;
};

}  // namespace tessaro
