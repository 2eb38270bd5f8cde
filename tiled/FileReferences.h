#pragma once

#include <string>
#include <string_view>

namespace tessaro::tiled {

// How one file of the map editor names another beside it. The editor reads
// a reference with a colon as a URL with a scheme ("c:d.png"), so such a
// name is written as a path from the current folder.
std::string SiblingReference(const std::string& fileName);

// Whether a reference holds a NUL or another control character: no file a
// map refers to is named so, and the system would cut the name at a NUL.
bool HoldsControlCharacter(std::string_view reference);

}  // namespace tessaro::tiled
