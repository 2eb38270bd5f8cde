#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "TiledFormats.h"
#include "TilesetTiles.h"

namespace tessaro {

// The four files of a tileset run: NAME.png (the atlas), the tileset and the
// sample map in the chosen form, and NAME_preview.png.
struct TilesetFiles {
  std::string name;
  TiledFormat format = TiledFormat::Xml;
  std::filesystem::path atlas;
  std::filesystem::path tileset;
  std::filesystem::path map;
  std::filesystem::path preview;
};

// Names the files in `outDir` (the current folder when none).
TilesetFiles PlanTilesetFiles(const std::string& name, const std::optional<std::string>& outDir, TiledFormat format);

// Writes every file of the tileset. Each is staged first and all four are
// renamed into place only once all are complete, so a failure or an
// interruption leaves the files of an earlier run as they were and no half
// tileset. The caller checks the tile count against the atlas's capacity.
// Throws ImageError with the message the user sees. `stopRequested` is
// asked between rows of the pictures: once it says yes, the writing stops,
// the staged files are removed and TilesetStopped is thrown.
void WriteTileset(const TilesetFiles& files, const TilesetTiles& tiles, std::mt19937_64& tags,
                  const std::function<bool()>& stopRequested);

struct TilesetStopped {};

}  // namespace tessaro
