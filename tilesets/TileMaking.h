#pragma once

#include <vector>

#include "ConversionSettings.h"
#include "Texture.h"
#include "Tile.h"

namespace tessaro {

// The sorts of tile the settings make of every texture, in the order they
// are written and laid in a tileset.
std::vector<TileVariant> VariantsFor(const ConversionSettings& settings);

// The texture's tiles, one for each of VariantsFor(settings): the picture
// stretched into the N x N square by nearest neighbour and laid down on the
// settings' ground; its side texture (or, without one, the picture) is
// stretched the same way for the faces of blocks and walls.
std::vector<Tile> MakeTiles(const Texture& texture, const ConversionSettings& settings);

// Every texture's tiles, texture by texture.
std::vector<Tile> MakeTiles(const InputTextures& textures, const ConversionSettings& settings);

// The options of the floor pipeline for these settings.
FloorOptions FloorOptionsFor(const ConversionSettings& settings);

}  // namespace tessaro
