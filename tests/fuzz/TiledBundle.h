#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TiledForms.h"

namespace tessaro::fuzzing {

// One file of a bundle.
struct BundleFile {
  std::string name;
  std::string bytes;
  bool input = false;  // converted as one of the run's inputs, not only served to it
};

// A whole run of the map conversion written as one text, so that a fuzzer
// mutates a map together with the tilesets and pictures it refers to. The
// text is cut at header lines, each a line of its own:
//   #file NAME    the bytes up to the next header are the file NAME
//   #input NAME   the same, and NAME is one of the run's inputs
// The bytes before the first header are an input named by the caller; a
// text that starts with a header has no such part. The line break before a
// header belongs to the header, not to the file before it, and a line that
// starts with '#' but is no header is part of its file. The first line may
// give the run's options instead, as the tool's --size, --tiled-format and
// --stand:
//   #options size=N form=xml|json stand=LAYER,LAYER
// where a word that is none of them is ignored.
struct Bundle {
  std::vector<BundleFile> files;
  std::optional<int> side;
  std::optional<tiled::Form> form;
  std::vector<std::string> standing;
};

Bundle SplitBundle(std::string_view text, const std::string& firstName);

// The name each fuzzer gives the part before the first header: a map of
// that fuzzer's form, "map.tmx" or "map.tmj".
std::string FirstPartName(tiled::Form form);

}  // namespace tessaro::fuzzing
