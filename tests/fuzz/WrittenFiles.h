#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TiledForms.h"

namespace tessaro::fuzzing {

// A file a map conversion wrote, as its writer printed it.
struct WrittenFile {
  std::string name;
  std::string bytes;
};

// What the run said its files are.
struct WrittenExpectations {
  std::set<std::string> maps;       // the maps' names; every other text is a tileset
  std::optional<tiled::Form> form;  // the form of every text, when the run was given one
};

// What is wrong with the files of one run, a line each naming the file;
// none when all of them read back. Our own outputs are held to more than
// any input: every file must have a plain name, as the tool writes them all
// into one folder; a file that starts with the PNG signature must decode,
// at the size that every tileset naming it declares, and be named by one;
// any other must read as the map or tileset it was announced as, in the
// form asked for, and print again exactly as it was written; a tileset's
// picture and a map's external tilesets must be files written beside it,
// and every cell and tile object of a map must show a tile one of its
// tilesets holds. A reader's refusal of a written file is a problem, not an
// exception; any other exception escapes.
std::vector<std::string> ProblemsOfWrittenFiles(const std::vector<WrittenFile>& files,
                                                const WrittenExpectations& expected);

}  // namespace tessaro::fuzzing
