/*
 * Looks up the form's writer in the table behind EntryOf, lets it print, then turns a failed
 * stream into ImageError.
 */
#include "TiledWriting.h"

#include "ImageError.h"
#include "TiledForms.h"

namespace tessaro::tiled {

void WriteMap(const Map& map, Form form, std::ostream& out) {
  EntryOf(form).writeMap(map, out);
  if (!out) ThrowStreamWriteError();
}

void WriteTileset(const Tileset& tileset, Form form, std::ostream& out) {
  EntryOf(form).writeTileset(tileset, out);
  if (!out) ThrowStreamWriteError();
}

}  // namespace tessaro::tiled
