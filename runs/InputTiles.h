#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "RunFiles.h"
#include "Tile.h"

namespace tessaro {

// One input's tiles: its textures (a sheet's whole cells) read through the
// run's files, its side file's attached, each made into the settings' tiles.
struct InputTiles {
  std::vector<Tile> tiles;
  std::uint64_t partialCells = 0;  // a sheet's cells cut short by its edges
};

// Throws ImageError with the message the user sees; a side file that cannot
// be read says which file it was.
InputTiles MakeInputTiles(const std::string& input, const std::optional<std::string>& side, const RunFiles& files,
                          const ConversionSettings& settings);

}  // namespace tessaro
