#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TiledBundle.h"

namespace tessaro::fuzzing {

// Beyond this many cells a map is read but not converted: its conversion
// is the same code on more cells, whose time and memory the hostile-input
// tests bound (tests/maps/HostileMapTest.cpp), and writing it and reading
// it back would take the fuzzer's time and memory instead of its inputs'.
inline constexpr std::size_t kLargestConvertedMapCells = std::size_t{1} << 18;

struct BundleOutcome {
  std::vector<std::string> refusals;  // why inputs were refused, as the user reads it
  std::vector<std::string> written;   // the names of the files written, each read back
  std::vector<std::string> findings;  // what no input may cause, a line each
  bool tooLargeToConvert = false;     // a map of more than kLargestConvertedMapCells: only read
};

// The bundle's inputs converted as the command-line tool converts them,
// with its default options unless the bundle gives others: the run made,
// converted, and each of its files written into memory and read back
// (WrittenFiles.h). A refusal (ImageError) is the product's answer to a bad
// input; a refusal without words or in the words of an unexpected failure
// (an internal error, another library's or the system's exception that the
// run turned into a message, running out of memory), a written file the
// writer refuses, a file the run read that its inputs do not list among the
// files they read (when all of them converted), and every problem the
// written files have are findings.
// Each text of the bundle is first read on its own, outside the run: an
// exception that is no refusal then escapes from where it was thrown,
// instead of becoming one of the run's messages. Any other exception
// escapes too. A bundle with a map of more than kLargestConvertedMapCells
// is only read.
BundleOutcome ConvertBundle(const Bundle& bundle);

}  // namespace tessaro::fuzzing
