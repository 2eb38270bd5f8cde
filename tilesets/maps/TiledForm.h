#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "TiledFormats.h"

namespace tessaro::maps {

// Whether an input is a map editor's file, told by its first bytes like
// every input: after an optional UTF-8 byte order mark and whitespace,
// "<?xml", "<map" or "<tileset" is the XML form, "{" the JSON form;
// anything else is no Tiled file (a picture, to the tool).
std::optional<TiledFormat> TiledFormOf(std::span<const std::uint8_t> firstBytes);

}  // namespace tessaro::maps
