#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tessaro::testing {

// A small, real file system for one test: a tmpfs of a few pages mounted on a
// fresh folder, which the test can fill up or make read-only. Mounting needs
// root; where it is not possible, Ready() is false and Reason() says why, for
// the test to skip with. Unmounted and removed with the object.
class ScratchMount {
 public:
  explicit ScratchMount(std::size_t bytes);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Fills the file system with a file named `name` until it is full, then
  // frees `spare` bytes of it again (rounded to whole pages by the system),
  // so a later write gets that far and no further. False when the file
  // system did not fill up as it should.
  bool FillUp(const std::string& name, std::size_t spare);
  // Remounts the file system read-only; false when the system refuses.
  bool MakeReadOnly();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace tessaro::testing
