#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaro {

// An input to convert and the side texture its blocks and walls show.
struct PairedInput {
  std::string input;
  std::optional<std::string> side;
};

// The files a run can see: one spelling for each (so that "a/x.png" and
// "./a/x.png" are one file), and whether a name is a file there.
struct FileLookup {
  std::function<std::string(const std::string&)> key;
  std::function<bool(const std::string&)> isFile;
};

// The files on the disk, as the command-line tool sees them.
FileLookup DiskFiles();
// Only the files named, as the page sees the files a user chose.
FileLookup GivenFiles(const std::vector<std::string>& names);

// With --blocks (`blocks`), each input NAME.EXT takes the file NAME_side.EXT
// beside it as its side texture when that file exists, as texture packs
// name them, and a side file given together with its texture is not
// converted on its own. A side file given without its texture is an
// ordinary texture; so is one whose texture is itself another's side
// (grass_side_side.png beside grass.png and grass_side.png). Without
// --blocks every input stands alone. The inputs keep their order.
std::vector<PairedInput> PairSideTextures(const std::vector<std::string>& inputs, bool blocks,
                                         const FileLookup& files = DiskFiles());

}  // namespace tessaro
