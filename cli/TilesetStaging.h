#pragma once

#include <filesystem>
#include <random>

#include "TilesetFiles.h"

namespace tessaro {

// Writes every file of the tileset into `folder` (the current folder when
// empty). Each is staged first and all are renamed into place only once all
// are complete, so a failure or an interruption leaves the files of an
// earlier run as they were and no half tileset. The files are written at the
// same time, each on a thread of its own: the two pictures' compression is
// almost all the work. Throws ImageError with the message the user sees,
// or TilesetStopped when the files' stop check said so.
void StageTileset(const TilesetFiles& files, const std::filesystem::path& folder, std::mt19937_64& tags);

// The same for any files written together (a converted map's).
void StageFiles(const std::vector<TilesetFile>& files, const std::filesystem::path& folder, std::mt19937_64& tags);

}  // namespace tessaro
