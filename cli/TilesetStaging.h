#pragma once

#include <filesystem>
#include <random>

#include "TilesetFiles.h"

namespace tessaro {

// Writes every file of the tileset into `folder` (the current folder when
// empty). Each is staged first and all are renamed into place only once all
// are complete, so a failure or an interruption leaves the files of an
// earlier run as they were and no half tileset. The files are written a few
// at a time (StagingThreads): the two pictures' compression is almost all
// the work. Throws ImageError with the message the user sees, or
// TilesetStopped when the files' stop check said so.
void StageTileset(const TilesetFiles& files, const std::filesystem::path& folder, std::mt19937_64& tags);

// The same for any files written together (a converted map's, which may be
// thousands). Once one fails no further file is begun; every file begun is
// finished before anything is thrown, and what is thrown is the failure of
// the first file, in their order, that failed.
void StageFiles(const std::vector<TilesetFile>& files, const std::filesystem::path& folder, std::mt19937_64& tags);

// How many files are written at once: one a core, at least one and at most
// kMaxStagingThreads, however many files there are. Each writer may hold a
// tileset's floors while it writes their atlas, so the cap bounds memory too.
inline constexpr unsigned kMaxStagingThreads = 4;
unsigned StagingThreads();

}  // namespace tessaro
