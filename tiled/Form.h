#pragma once

namespace tessaro::tiled {

// The forms of the map editor's files: TMX and TSX in XML, TMJ and TSJ in
// JSON. What each one is, and everything that depends on it, is its entry
// in the table of forms (TiledForms.h).
enum class Form { Xml, Json };

}  // namespace tessaro::tiled
