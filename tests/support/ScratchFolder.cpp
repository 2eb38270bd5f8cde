#include "ScratchFolder.h"

#include <system_error>

#include "BmpBuilder.h"

namespace tessaro::testing {
namespace {

namespace fs = std::filesystem;

// Gives the owner every right on `folder` and each folder under it, without
// following links out of it.
void OpenUp(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  std::error_code listing;
  for (fs::directory_iterator entry(folder, listing), end; !listing && entry != end; entry.increment(listing))
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) OpenUp(entry->path());
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& stem) : path_(MakeTempFolder(stem)) {}

ScratchFolder::~ScratchFolder() {
  std::error_code failed;
  fs::remove_all(path_, failed);
  if (!failed) return;
  OpenUp(path_);
  fs::remove_all(path_, failed);
}

}  // namespace tessaro::testing
