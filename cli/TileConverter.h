#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "ConversionSettings.h"
#include "OutputPlan.h"
#include "Tile.h"

namespace tessaro {

// Converts one input at a time into its output files. Each worker thread
// owns one converter; converters share nothing, so any number may run at
// once on distinct inputs.
class TileConverter {
 public:
  explicit TileConverter(const ConversionSettings& settings);

  // Reads the input, makes its tiles and writes every file the plan names.
  // The files are staged first and renamed into place only once all of
  // them are complete, so a failure leaves existing outputs of this input
  // as they were. Throws ImageError with the message the user sees.
  void Convert(const PlannedInput& planned);

  // Reads the input and makes its tiles without writing anything: its part
  // of a tileset (with --slice, the tiles of each whole cell). Throws
  // ImageError as Convert does.
  std::vector<Tile> MakeTiles(const PlannedInput& planned);

  // With --slice, the cells cut short by the edge of the sheet read last.
  std::uint64_t LastPartialCells() const { return lastPartialCells_; }

 private:
  ConversionSettings settings_;
  std::mt19937_64 tags_;
  std::uint64_t lastPartialCells_ = 0;
};

}  // namespace tessaro
