#pragma once

#include <cstdint>
#include <vector>

#include "TiledModel.h"

namespace tessaro::testing {

// `bytes` compressed as a layer's data is, straight through the codecs' own
// one-call functions, independent of the product's compressor.
std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& bytes, tiled::LayerCompression compression);

}  // namespace tessaro::testing
