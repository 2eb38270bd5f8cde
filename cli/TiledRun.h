#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <optional>

#include "CommandLine.h"
#include "RunMode.h"

namespace tessaro {

// The run the inputs ask for, told by their content: Tiled maps and tilesets
// (with files that cannot be read), or pictures (and files that cannot be
// read) made into loose tiles or, with a tileset name, one tileset; none
// when pictures and Tiled files are mixed, which one run does not take.
std::optional<RunMode> RunModeOf(const RunRequest& request, const std::vector<std::string>& inputs);

// Converts square Tiled maps and tilesets as a whole into -o DIR (or the
// folder of the first input): refuses, before anything is written, files that would replace one the run reads (exit
// status 2); reports each input that fails and what each conversion leaves
// out; writes every file staged and renamed in together, then syncs.
int ConvertTiledFiles(const CommandLine& line, std::ostream& err);

}  // namespace tessaro
