#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "TiledFormats.h"

namespace tessaro::maps {

// Whether an input is a map editor's file, told by its first bytes like
// every input: after an optional UTF-8 byte order mark and whitespace,
// "<?xml", "<map" or "<tileset" is the XML form, "{" (or "[", which the
// reader refuses) the JSON form; anything else is no Tiled file (a
// picture, to the tool). Text in UTF-16 that starts with "<", "{" or "["
// is taken for the form it would be, for the reader to refuse.
std::optional<TiledFormat> TiledFormOf(std::span<const std::uint8_t> firstBytes);

// Whether the file is such text in UTF-16, with a byte order mark or
// without one.
bool IsUtf16Text(std::span<const std::uint8_t> firstBytes);

}  // namespace tessaro::maps
