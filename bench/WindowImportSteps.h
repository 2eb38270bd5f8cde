#pragma once

#include <string>

#include "FloorPipeline.h"

namespace tessaro::bench {

// The window's import steps on plain bitmaps, as the window runs them on its
// pictures: the file read as BMP sampled for the 32x32 square, stretched into
// it white, then projected into two white 62x32 tiles.
FloorTiles ImportLikeTheWindow(const std::string& path);

}  // namespace tessaro::bench
