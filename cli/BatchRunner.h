#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "OutputPlan.h"
#include "ProgressReporter.h"
#include "TileConverter.h"
#include "Tile.h"

namespace tessaro {

// Where a tileset run keeps each input's tiles until all are made: one slot
// per input, each written by the one thread that converted that input.
using TileSlots = std::vector<std::optional<std::vector<Tile>>>;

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

  BatchOutcome Run(const std::vector<PlannedInput>& inputs);
  // The same for a tileset: each input's tiles go into its slot (which
  // `kept` must have one of per input) instead of being written. An input
  // whose tiles would take the tileset past `capacity` tiles fails.
  BatchOutcome Run(const std::vector<PlannedInput>& inputs, TileSlots& kept, std::size_t capacity);

  // The same with the work on input `index` given: whatever it throws, of
  // ours or not, fails that input alone, in the words of our vocabulary.
  using InputStep = std::function<void(TileConverter&, std::size_t index)>;
  BatchOutcome Run(const std::vector<PlannedInput>& inputs, const InputStep& step);

 private:

  ConversionSettings settings_;
  unsigned jobs_;
  ProgressReporter& reporter_;
};

}  // namespace tessaro
