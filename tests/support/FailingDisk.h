#pragma once

#include <filesystem>
#include <string>

#include "ScratchMount.h"

namespace tessaro::testing {

// A real file system whose disk stops taking writes when the test says so:
// ext4 on a loop device backed by a file on a small tmpfs. Once Break() has
// filled the tmpfs, what is written into Folder() is still taken in (it waits
// in memory), but flushing it to the disk fails with an I/O error, as a dying
// disk does. Needs root, loop devices and mkfs.ext4; where any is missing,
// Ready() is false and Reason() says why, for the test to skip with.
// Unmounted, detached and removed with the object.
class FailingDisk {
 public:
  FailingDisk();
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Leaves the disk no room for anything more; false when that failed.
  bool Break();

 private:
  bool MakeImage();
  bool AttachLoop();
  bool Mount();

  ScratchMount backing_;
  std::filesystem::path image_;
  std::filesystem::path folder_;
  std::string device_;
  int loop_ = -1;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace tessaro::testing
