#include "ScratchMount.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "BmpBuilder.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace tessaro::testing {

#ifdef __linux__

ScratchMount::ScratchMount(std::size_t bytes) : folder_(MakeTempFolder("tessaro-mount")) {
  if (::geteuid() != 0) {
    reason_ = "mounting a small tmpfs needs root";
    return;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tessaro-test", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    reason_ = std::string("the system refused to mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

ScratchMount::~ScratchMount() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool ScratchMount::FillUp(const std::string& name, std::size_t spare) {
  const std::string path = (folder_ / name).string();
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (descriptor < 0) return false;
  const std::string block(4096, 'f');
  off_t size = 0;
  ssize_t written = 0;
  while ((written = ::write(descriptor, block.data(), block.size())) > 0) size += written;
  const bool full = written < 0 && errno == ENOSPC;
  const off_t kept = size > static_cast<off_t>(spare) ? size - static_cast<off_t>(spare) : 0;
  const bool freed = ::ftruncate(descriptor, kept) == 0;
  return ::close(descriptor) == 0 && full && freed;
}

bool ScratchMount::MakeReadOnly() {
  return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

#else

ScratchMount::ScratchMount(std::size_t) : folder_(MakeTempFolder("tessaro-mount")) {
  reason_ = "a scratch file system is mounted on Linux only";
}

ScratchMount::~ScratchMount() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool ScratchMount::FillUp(const std::string&, std::size_t) { return false; }

bool ScratchMount::MakeReadOnly() { return false; }

#endif

}  // namespace tessaro::testing
