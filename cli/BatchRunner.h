#pragma once

#include <cstddef>
#include <vector>

#include "ConversionSettings.h"
#include "OutputPlan.h"
#include "ProgressReporter.h"

namespace tessaro {

struct BatchOutcome {
  std::size_t converted = 0;
  std::size_t failed = 0;
};

// Converts every planned input on up to `jobs` threads. Each thread takes the
// next input not yet taken and converts it with its own converter; a failed
// input is reported and the others go on. Once a stop is requested
// (InterruptWatch) no further input is taken.
class BatchRunner {
 public:
  BatchRunner(const ConversionSettings& settings, unsigned jobs, ProgressReporter& reporter);

  BatchOutcome Run(const std::vector<PlannedInput>& inputs);

 private:
  ConversionSettings settings_;
  unsigned jobs_;
  ProgressReporter& reporter_;
};

}  // namespace tessaro
