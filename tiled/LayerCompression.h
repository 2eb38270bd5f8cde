#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "TiledModel.h"

namespace tessaro::tiled {

// Decompresses a layer's data with zlib (zlib and gzip streams) or libzstd
// into `bytes`, exactly the size its cells declare, and never past it: data that would decompress to more is refused as soon as
// it reaches one byte more, so a small file cannot make the conversion
// spend memory or time on what it does not declare. Throws ImageError
// naming `layer` when the data is damaged, ends early, or decompresses to
// more or fewer bytes. None is the caller's to handle: InternalError.
void DecompressInto(std::span<const std::uint8_t> compressed, LayerCompression compression, std::span<std::uint8_t> bytes,
                    const std::string& layer);

// Compresses a layer's bytes as the map editor's `compressionlevel` says
// (-1 for the codec's default). Throws ImageError "Out of memory" when the
// codec cannot get memory.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, LayerCompression compression, int level);

}  // namespace tessaro::tiled
