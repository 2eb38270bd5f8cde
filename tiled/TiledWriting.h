#pragma once

#include <ostream>

#include "Form.h"
#include "TiledModel.h"

namespace tessaro::tiled {

// The format version of the files written: the editor release whose
// reference they follow. Older releases open them as well, warning only.
inline constexpr const char* kTiledFormatVersion = "1.8";

// The model printed as the map editor's files, in either form: every text
// escaped as the form requires (bytes that are not UTF-8 become U+FFFD),
// every number in the shortest form that reads back the same, a tile
// layer's cells in the encoding and compression it says (cells kept as XML
// elements are written as CSV in the JSON form, which has no such
// encoding). A map's tileset with a source is printed as a reference to
// that file (SiblingReference), any other embedded. Throws ImageError
// "Stream write error" when `out` fails.
void WriteMap(const Map& map, Form form, std::ostream& out);
void WriteTileset(const Tileset& tileset, Form form, std::ostream& out);

// The two forms' writers, which leave the stream's state to the caller.
void WriteMapXml(const Map& map, std::ostream& out);
void WriteTilesetXml(const Tileset& tileset, std::ostream& out);
void WriteMapJson(const Map& map, std::ostream& out);
void WriteTilesetJson(const Tileset& tileset, std::ostream& out);

}  // namespace tessaro::tiled
