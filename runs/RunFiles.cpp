/*
 * Looks files up on the disk and opens each through its own FileSource.
 */
#include "RunFiles.h"

namespace tessaro {

RunFiles DiskRunFiles() {
  return RunFiles{DiskFiles(), [](const std::string& name) { return std::make_unique<FileSource>(name); }};
}

}  // namespace tessaro
