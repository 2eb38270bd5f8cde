#include "FailingDisk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "BmpBuilder.h"
#include "ProcessRun.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace tessaro::testing {
namespace {

// Room on the tmpfs for the empty file system's own blocks, in a disk image
// far larger, so the file system believes it has space the disk has not.
constexpr std::size_t kBackingBytes = 2 << 20;
constexpr off_t kImageBytes = 16 << 20;

}  // namespace

#ifdef __linux__

FailingDisk::FailingDisk() : backing_(kBackingBytes), folder_(MakeTempFolder("tessaro-failing-disk")) {
  if (!backing_.Ready()) {
    reason_ = backing_.Reason();
    return;
  }
  image_ = backing_.Folder() / "disk.img";
  if (MakeImage() && AttachLoop()) mounted_ = Mount();
}

bool FailingDisk::MakeImage() {
  const int file = ::open(image_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool sized = file >= 0 && ::ftruncate(file, kImageBytes) == 0;
  if (file >= 0) ::close(file);
  // No journal: a failing journal would turn the file system read-only, and
  // the test wants the writes taken in and only the flush to fail.
  const std::string command = "PATH=\"$PATH:/sbin:/usr/sbin\" mkfs.ext4 -q -F -O ^has_journal " +
                              ShellQuoted(image_.string()) + " >/dev/null 2>&1";
  if (!sized || std::system(command.c_str()) != 0) {
    reason_ = "mkfs.ext4 could not make a file system in " + image_.string();
    return false;
  }
  return true;
}

bool FailingDisk::AttachLoop() {
  const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
  const int image = ::open(image_.c_str(), O_RDWR | O_CLOEXEC);
  // Another process may take the free device between asking and attaching.
  for (int attempt = 0; attempt < 5 && control >= 0 && image >= 0 && loop_ < 0; ++attempt) {
    const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
    if (number < 0) break;
    device_ = "/dev/loop" + std::to_string(number);
    const int loop = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (loop < 0) break;
    if (::ioctl(loop, LOOP_SET_FD, image) == 0)
      loop_ = loop;
    else
      ::close(loop);
  }
  const int error = errno;
  if (control >= 0) ::close(control);
  if (image >= 0) ::close(image);
  if (loop_ < 0) reason_ = std::string("no loop device could be attached: ") + std::strerror(error);
  return loop_ >= 0;
}

bool FailingDisk::Mount() {
  if (::mount(device_.c_str(), folder_.c_str(), "ext4", 0, "errors=continue") != 0) {
    reason_ = std::string("the system refused to mount ext4 from a loop device: ") + std::strerror(errno);
    return false;
  }
  return true;
}

FailingDisk::~FailingDisk() {
  if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
  if (loop_ >= 0) {
    ::ioctl(loop_, LOOP_CLR_FD, 0);
    ::close(loop_);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool FailingDisk::Break() { return backing_.FillUp("filler", 0); }

#else

FailingDisk::FailingDisk() : backing_(kBackingBytes), folder_(MakeTempFolder("tessaro-failing-disk")) {
  reason_ = "a failing disk is made on Linux only";
}

FailingDisk::~FailingDisk() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool FailingDisk::Break() { return false; }

#endif

}  // namespace tessaro::testing
