#pragma once

#include <string>

namespace tessaro {

// The core's tables the page's script draws with, as one JSON object, so
// that the script holds no copy of them: "parts", every sort of tile a
// texture becomes in the order the tool writes them ({"part": "block_rf",
// "kind": "block", "standing": true}), and "roles", the number of each
// role a chosen file can have (ChosenRole).
std::string PageTablesJson();

}  // namespace tessaro
