#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace tessaro {

// A run's outputs are written without a flush each: they reach the disk
// here, once for each file system, before the exit status says they are
// there. True when they did; otherwise one line on `err` says why.
bool SyncOutputs(const std::vector<std::filesystem::path>& outputs, std::ostream& err);

}  // namespace tessaro
