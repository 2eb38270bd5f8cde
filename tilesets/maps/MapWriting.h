#pragma once

#include <ostream>

#include "MapModel.h"
#include "TiledFormats.h"

namespace tessaro::maps {

// The model printed as the map editor's files, in either form: every text
// escaped as the form requires (bytes that are not UTF-8 become U+FFFD),
// every number in the shortest form that reads back the same, a tile
// layer's cells in the encoding and compression it says (cells kept as XML
// elements are written as CSV in the JSON form, which has no such
// encoding). A map's tileset with a source is printed as a reference to
// that file, any other embedded. Throws ImageError "Stream write error"
// when `out` fails.
void WriteMap(const Map& map, TiledFormat form, std::ostream& out);
void WriteTileset(const Tileset& tileset, TiledFormat form, std::ostream& out);

void WriteMapXml(const Map& map, std::ostream& out);
void WriteTilesetXml(const Tileset& tileset, std::ostream& out);
void WriteMapJson(const Map& map, std::ostream& out);
void WriteTilesetJson(const Tileset& tileset, std::ostream& out);

}  // namespace tessaro::maps
