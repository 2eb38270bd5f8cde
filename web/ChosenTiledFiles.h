#pragma once

#include <cstddef>

#include "PageKit.h"

namespace tessaro {

// Whether chosen file `index` is a map or tileset of Tiled, told by its
// first bytes as the tool tells its inputs. A file that cannot be opened
// or read is none: its conversion as a texture says why, as the tool's
// does. Never throws.
bool IsChosenTiledFile(const SourceOpener& open, std::size_t index);

}  // namespace tessaro
