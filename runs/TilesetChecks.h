#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "RunProblem.h"

namespace tessaro {

// The checks that refuse a tileset before any picture is read, the same for
// every front end.

// What is wrong with making terrains of `inputs` (file names, side files
// included); none when they can be terrains.
std::optional<RunProblem> TerrainInputsProblem(const std::vector<std::string>& inputs,
                                               const ConversionSettings& settings);

// A tileset of `textures` whole textures (file names, side files not
// among them) that could never fit the atlas, or terrains whose paths need a
// larger square. A sheet's cells are only known as it is read, so with a
// slice grid only terrains are checked here.
std::optional<RunProblem> TilesetProblem(const std::vector<std::string>& textures, const ConversionSettings& settings);

}  // namespace tessaro
