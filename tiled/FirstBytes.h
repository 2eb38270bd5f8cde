#pragma once

#include <cstdint>
#include <span>

namespace tessaro::tiled {

// How a map editor's file is told by its first bytes, like every input:
// after an optional UTF-8 byte order mark and whitespace, "<?xml", "<map" or
// "<tileset" is the XML form, "{" (or "[", which the reader refuses) the
// JSON form; anything else is neither. Text in UTF-16 that starts with "<",
// "{" or "[" is taken for the form it would be, for the reader to refuse.
// The table of forms (TiledForms.h) asks these in its order.
bool OpensAsXml(std::span<const std::uint8_t> firstBytes);
bool OpensAsJson(std::span<const std::uint8_t> firstBytes);

// Whether the file is such text in UTF-16, with a byte order mark or
// without one.
bool IsUtf16Text(std::span<const std::uint8_t> firstBytes);

}  // namespace tessaro::tiled
