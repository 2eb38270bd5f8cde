#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

// An input to convert and the side texture its blocks and walls show.
struct PairedInput {
  std::string input;
  std::optional<std::string> side;
};

// With --blocks (`blocks`), each input NAME.EXT takes the file NAME_side.EXT
// beside it as its side texture when that file exists, as texture packs
// name them, and a side file given together with its texture is not
// converted on its own. A side file given without its texture is an
// ordinary texture; so is one whose texture is itself another's side
// (grass_side_side.png beside grass.png and grass_side.png). Without
// --blocks every input stands alone. The inputs keep their order.
std::vector<PairedInput> PairSideTextures(const std::vector<std::string>& inputs, bool blocks);

}  // namespace tessaro
