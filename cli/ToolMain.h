#pragma once

#include <ostream>

#include "ProgressReporter.h"
#include <string>
#include <vector>

namespace tessaro {

// Exit statuses of tessaro-floors.
inline constexpr int kExitConverted = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUsage = 2;

// Everything the tool does for one command line (the arguments after the
// program name): parses it, refuses colliding outputs and output folders it
// cannot write into before anything is written (exit status 2), converts the
// inputs and reports. Only --help and --version write
// to `out`; everything else goes to `err`. The progress bar is drawn only
// when `err` is a terminal (`errColumns` gives its width), more than one
// input is given and --quiet is not. After a run that drew the bar or failed
// any input, a summary line follows, unless --quiet.
int RunTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
            const ColumnsQuery& errColumns);

}  // namespace tessaro
