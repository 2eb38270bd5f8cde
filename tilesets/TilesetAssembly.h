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

// Whether `name` will do as a tileset's name, which names its files in one
// folder: a name of its own, without a folder.
bool IsTilesetName(const std::string& name);

// How many tiles the tileset's atlas holds at these settings.
std::size_t TilesetCapacity(const ConversionSettings& settings);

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
