#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ConversionSettings.h"
#include "Tile.h"

namespace tessaro {

// One file a per-file run writes: its name (no folder) and its bytes.
struct TileFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// "grass_rf.png": a tile's file name in the settings' format.
std::string TileFileName(const std::string& tileName, const ConversionSettings& settings);

// The names of the files the textures named `textureNames` become, in the
// order EncodeTileFiles gives them.
std::vector<std::string> TileFileNames(const std::vector<std::string>& textureNames,
                                       const ConversionSettings& settings);

// Each tile encoded in the settings' format. On a transparent ground every
// pixel keeps its own transparency (clear outside the diamond); otherwise
// every pixel is opaque.
std::vector<TileFile> EncodeTileFiles(const std::vector<Tile>& tiles, const ConversionSettings& settings);

}  // namespace tessaro
