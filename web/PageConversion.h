#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "Colour.h"
#include "FloorPipeline.h"

namespace tessaro {

// The page's options, as the command-line tool takes them: the side N of the
// imported square (even, kMinSide to kMaxSide) and the ground outside the
// diamond, a colour or (PNG only) transparent.
struct PageSettings {
  int side = kImportedSide;
  bool transparentGround = false;
  TColor ground = clWhite;
};

// One result the page uses. Pixels it draws ("imported", "rf", "lf", and
// "rf_floor", "lf_floor" with everything outside the diamond clear, for
// laying tiles side by side) as RGBA rows from the top, the way the
// browser's ImageData holds them; or a file it offers for download, under
// the name the command-line tool gives it ("grass_rf.bmp").
struct PageOutput {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
  bool isFile = false;
};

// Everything the page shows for one file: its outputs, or the message it
// failed with, as the window's error box words it.
struct PageConversion {
  std::string error;
  std::vector<PageOutput> outputs;
};

// Converts the file `fileName` as one input of the tool's per-file run: the
// same reading, tiles and encoders, in every format that can hold the
// ground (BMP and PNG on a colour, PNG alone on a transparent ground), so
// each file is byte for byte what `tessaro-floors --format FORMAT` writes.
// Never throws: a failure of any kind becomes the conversion's error.
PageConversion ConvertForPage(ByteSource& source, const std::string& fileName, const PageSettings& settings);

}  // namespace tessaro
