#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "TileSet.h"

namespace tessaro {

// The rules that make one tileset of a run's inputs, the same for the
// command-line tool and the page.

// What is wrong with `name` as a tileset's name, which names its files in
// one folder; none when it will do.
std::optional<std::string> TilesetNameError(const std::string& name);

// What is wrong with making terrains of `inputs` (file names, side files
// included), in the user's words; none when they can be terrains.
std::optional<std::string> TerrainInputsError(const std::vector<std::string>& inputs,
                                              const ConversionSettings& settings);

// How many tiles the tileset's atlas holds at these settings.
std::size_t TilesetCapacity(const ConversionSettings& settings);

// A tileset of `textures` whole textures (side files not counted) that could
// never fit the atlas is refused before any picture is read. A sheet's cells
// are only known as it is read, so with a slice grid only terrains are
// checked here.
std::optional<std::string> TilesetRefusal(std::size_t textures, const ConversionSettings& settings);

// Why no tileset is made after `converted` inputs converted and `failed`
// failed; none when one is.
std::optional<std::string> TilesetUnmade(std::size_t converted, std::size_t failed,
                                         const ConversionSettings& settings);

// The tileset of the tiles of the inputs that converted, in the inputs'
// order, each standing on its cell in tiles of the set's one height: as they
// are, or the terrains' floors with the tiles of their scheme (SchemeFor)
// drawn from them.
TileSet AssembleTileset(std::vector<Tile> tiles, const ConversionSettings& settings);

}  // namespace tessaro
