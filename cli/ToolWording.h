#pragma once

#include <string>
#include <vector>

#include "MapRun.h"
#include "OutputPlan.h"
#include "RunProblem.h"

namespace tessaro {

// A problem of what the tool was asked, in its words: its options by their
// names ("--size must be an even number from 4 to 1024, not '33'").
std::string ToolWords(const RunProblem& problem);

// What the tool's options could do for a map that failed, said after its
// failure: ": give one with --size"; "" for none.
std::string ToolWords(maps::Mend mend);

// Why an input is refused before anything is written, after
// "tessaro-floors: INPUT: ", with where else to write.
std::string ToolWords(const Collision& collision);

// The layers a map lacks that --stand named.
std::string ToolWordsForUnknownLayers(const std::vector<std::string>& layers);

}  // namespace tessaro
