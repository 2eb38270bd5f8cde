#pragma once

#include <string>

#include "MapRun.h"
#include "OutputPlan.h"
#include "RunProblem.h"

namespace tessaro {

// A problem of what the page was asked, in its words: its controls by
// their labels ("Tile size must be an even number from 4 to 1024, not '33'"),
// never the tool's options.
std::string PageWords(const RunProblem& problem);

// What the page could do for a map that failed, said after its failure:
// maps keep their own tile size on the page, so only choosing them apart.
std::string PageWords(maps::Mend mend);

// Why a chosen file is refused before anything is made.
std::string PageWords(const Collision& collision);

}  // namespace tessaro
