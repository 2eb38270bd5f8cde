#pragma once

#include <string>

#include "TiledDocument.h"

namespace tessaro {

// A layer's cells as both forms hold them: row by row, comma-separated, each
// row on a line of its own.
std::string CsvCells(const TiledLayer& layer);

}  // namespace tessaro
