#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "ConversionSettings.h"
#include "OutputPlan.h"
#include "Tile.h"

namespace tessaro {

// Converts one input at a time into its output files. Reading, the tiles
// and their encoded files are the tile model's (tilesets/); the converter
// adds only the staging of the files where the plan puts them. Each worker
// thread owns one converter; converters share nothing, so any number may
// run at once on distinct inputs.
class TileConverter {
 public:
  explicit TileConverter(const ConversionSettings& settings);

  // Makes the input's tiles (MakeTiles) and writes each one's files into
  // the plan's folder. Every file is staged whole before the first is
  // renamed into place, so a failure to read the input, make its tiles or
  // write their files leaves this input's existing outputs as they were; a
  // rename that fails (a folder in a file's place) leaves those renamed
  // before it. Throws ImageError with the message the user sees; a file the
  // plan did not name is the program's fault (InternalError), and nothing
  // is written.
  void Convert(const PlannedInput& planned);

  // The input's tiles without writing anything (with --slice, the tiles of
  // each whole cell): what Convert writes, and the input's part of a
  // tileset. Throws ImageError as Convert does.
  std::vector<Tile> MakeTiles(const PlannedInput& planned);

  // With --slice, the cells cut short by the edge of the sheet read last.
  std::uint64_t LastPartialCells() const { return lastPartialCells_; }

 private:
  ConversionSettings settings_;
  std::mt19937_64 tags_;
  std::uint64_t lastPartialCells_ = 0;
};

}  // namespace tessaro
