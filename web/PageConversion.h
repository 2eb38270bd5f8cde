#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

// One result the page uses. Pixels it draws (part "imported", "rf", "lf",
// "block_rf"…, and "rf_floor", "lf_floor" with everything outside the
// diamond clear, for laying tiles side by side) as RGBA rows from the top,
// the way the browser's ImageData holds them; or a file it offers for
// download, under the name the command-line tool gives it
// ("grass_rf.bmp"). `texture` names the texture it shows: the file's stem,
// or a sheet's cell ("sheet_r0_c1").
struct PageOutput {
  std::string name;
  std::string texture;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
  bool isFile = false;
};

// Everything the page shows for one file or a tileset: its outputs, or the
// message it failed with, as the window's error box words it.
struct PageConversion {
  std::string error;
  std::vector<PageOutput> outputs;
};

}  // namespace tessaro
