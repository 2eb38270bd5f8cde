#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ByteSource.h"
#include "SidePairing.h"

namespace tessaro {

// The files a run reads, where its front end finds them: on the disk for the
// tool, among the chosen files for the page. `open` may be called from
// several threads at once, for distinct inputs.
struct RunFiles {
  FileLookup lookup;
  std::function<std::unique_ptr<ByteSource>(const std::string& name)> open;
};

// The files on the disk, as the command-line tool sees them.
RunFiles DiskRunFiles();

}  // namespace tessaro
