#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Bitmap.h"
#include "ConversionSettings.h"
#include "FloorPipeline.h"
#include "OutputPlan.h"
#include "TilesetTiles.h"

namespace tessaro {

// Converts one input at a time into its output files. Each worker thread
// owns one converter; converters share nothing, so any number may run at
// once on distinct inputs.
class TileConverter {
 public:
  explicit TileConverter(const ConversionSettings& settings);

  // Loads the input, makes its tiles and writes every output file. The files
  // are staged first and renamed into place only once all of them are
  // complete, so a failure leaves existing outputs of this input as they
  // were. Throws ImageError with the message the user sees.
  void Convert(const PlannedInput& planned);

  // Loads the input and makes its tiles without writing anything: its part
  // of a tileset (with --slice, one texture for each whole cell). Throws
  // ImageError as Convert does.
  std::vector<TextureTiles> MakeTextures(const PlannedInput& planned);

  // With --slice, the cells cut short by the edge of the sheet read last.
  std::uint64_t LastPartialCells() const { return lastPartialCells_; }

  // The bytes of one output picture in the run's format. On a transparent
  // ground every pixel keeps its own transparency (clear outside the
  // diamond); otherwise every pixel is opaque.
  std::vector<std::uint8_t> Encode(const TBitmap& picture) const;

 private:
  FloorOptions Options() const;
  // The input's textures: itself, or with --slice its whole cells, each
  // with the name its files get ("grass", "sheet_r0_c1").
  struct Texture {
    std::string cell;  // empty for a whole input
    FloorTiles tiles;
  };
  std::vector<Texture> Textures(const std::string& input);

  ConversionSettings settings_;
  std::mt19937_64 tags_;
  std::uint64_t lastPartialCells_ = 0;
};

}  // namespace tessaro
