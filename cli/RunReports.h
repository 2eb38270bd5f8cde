#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <vector>

#include "OutputFolders.h"
#include "OutputPlan.h"

namespace tessaro {

// What every run of the tool reports the same way, whatever it converts.

// Outputs that would collide stop the run before anything is written: each
// input refused on a line of its own, then that nothing was written. True
// when they do.
bool ReportCollisions(const std::vector<Collision>& collisions, std::ostream& err);

// Output folders that cannot be made or written stop the run; true when they
// do.
bool ReportUnwritable(const std::vector<UnwritableFolder>& unwritable, std::ostream& err);

// Ends the process as interrupted once `written` (what was put in place) is
// synced, so an interrupted run keeps the outputs it finished, saying how
// many of `total` inputs converted.
[[noreturn]] void EndInterrupted(std::ostream& err, const std::vector<std::filesystem::path>& written,
                                 std::size_t converted, std::size_t total);

}  // namespace tessaro
