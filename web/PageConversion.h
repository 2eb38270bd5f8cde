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

// One result the page uses, by name: pixels it draws ("imported", "rf",
// "lf", and "rf_floor", "lf_floor" with everything outside the diamond
// clear, for laying tiles side by side) as RGBA rows from the top, the way
// the browser's ImageData holds them; or the bytes of a file it offers
// ("rf.bmp", "lf.bmp", "rf.png", "lf.png").
struct PageOutput {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

// Everything the page shows for one file: its outputs, or the message it
// failed with, as the window's error box words it.
struct PageConversion {
  std::string error;
  std::vector<PageOutput> outputs;
};

// Reads the picture through the one floor pipeline and encodes its results.
// The BMP files are what `tessaro-floors` writes for the same settings (none
// for a transparent ground, which BMP cannot hold); the PNG files have the
// same pixels as the tool's. Never throws: a failure of any kind becomes the
// conversion's error.
PageConversion ConvertForPage(ByteSource& source, const PageSettings& settings);

}  // namespace tessaro
