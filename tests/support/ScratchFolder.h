#pragma once

#include <filesystem>
#include <string>

namespace tessaro::testing {

// A new empty folder under the system's temporary folder (see
// MakeTempFolder), removed with everything in it when the object goes away:
// at the end of its scope whether the test passed, failed an assertion or
// threw. Folders a test made unreadable or unwritable are opened up first,
// so that what it locked does not outlive it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem = "tessaro");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tessaro::testing
