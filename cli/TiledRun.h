#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace tessaro {

// What a run's inputs are, told by their content: all pictures (and files
// that cannot be read), Tiled maps and tilesets (and files that cannot be
// read), or both, which one run does not take.
enum class InputsKind { Pictures, Tiled, Mixed };
InputsKind KindOfInputs(const std::vector<std::string>& inputs);

// Converts square Tiled maps and tilesets as a whole into -o DIR (or the
// folder of the first input): refuses options that do not apply and, before
// anything is written, files that would replace one the run reads (exit
// status 2); reports each input that fails and what each conversion leaves
// out; writes every file staged and renamed in together, then syncs.
int ConvertTiledFiles(const CommandLine& line, std::ostream& err);

}  // namespace tessaro
