/*
 * Hands a map or tileset to the printer for the chosen form, then tests the stream once at the
 * end, since a failed write stays recorded in its state.
 */
#include "MapWriting.h"

#include "ImageError.h"

namespace tessaro::maps {

void WriteMap(const Map& map, TiledFormat form, std::ostream& out) {
  switch (form) {
    case TiledFormat::Xml: WriteMapXml(map, out); break;
    case TiledFormat::Json: WriteMapJson(map, out); break;
  }
  if (!out) ThrowStreamWriteError();
}

void WriteTileset(const Tileset& tileset, TiledFormat form, std::ostream& out) {
  switch (form) {
    case TiledFormat::Xml: WriteTilesetXml(tileset, out); break;
    case TiledFormat::Json: WriteTilesetJson(tileset, out); break;
  }
  if (!out) ThrowStreamWriteError();
}

}  // namespace tessaro::maps
