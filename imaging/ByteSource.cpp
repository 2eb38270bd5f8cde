#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <cstring>
#include <filesystem>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "Utf8Path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset >= bytes_.size()) return 0;
  const auto available = static_cast<std::size_t>(bytes_.size() - offset);
  const std::size_t count = std::min(available, out.size());
  std::memcpy(out.data(), bytes_.data() + offset, count);
  return count;
}

namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& path, const std::string& reason) {
  throw ImageError(messages::CannotOpenFile(path), reason);
}

#ifdef _WIN32
// The system's words for why `path` is no regular file, or "" when it is one.
std::string WhyNotARegularFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  if (!std::filesystem::is_regular_file(status)) return messages::kNotARegularFile;
  return "";
}
#else
std::string SystemReason(int code) { return std::generic_category().message(code); }
#endif

}  // namespace

BlockCachedSource::BlockCachedSource(std::size_t blockSize) : blockSize_(blockSize) {
  if (blockSize == 0) throw InternalError(messages::kNoBlockSize);
  block_.reset(new std::uint8_t[blockSize]);  // not value-initialised: see block_
}

void BlockCachedSource::LoadBlock(std::uint64_t blockStart) {
  blockValid_ = false;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize_, Size() - blockStart));
  if (ReadBlock(blockStart, std::span(block_.get(), wanted)) != wanted) ThrowStreamReadError();
  blockStart_ = blockStart;
  blockLength_ = wanted;
  blockValid_ = true;
}

std::size_t BlockCachedSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint64_t size = Size();
  std::size_t copied = 0;
  while (copied < out.size() && offset < size) {
    if (!blockValid_ || offset < blockStart_ || offset - blockStart_ >= blockLength_)
      LoadBlock(offset - offset % blockSize_);
    const auto inBlock = static_cast<std::size_t>(offset - blockStart_);
    const std::size_t count = std::min(blockLength_ - inBlock, out.size() - copied);
    std::memcpy(out.data() + copied, block_.get() + inBlock, count);
    copied += count;
    offset += count;
  }
  return copied;
}

#ifdef _WIN32

FileSource::FileSource(const std::string& path) : BlockCachedSource(kBlockSize) {
  if (const std::string reason = WhyNotARegularFile(Utf8Path(path)); !reason.empty()) ThrowCannotOpen(path, reason);
  errno = 0;
  stream_.open(Utf8Path(path), std::ios::binary);
  if (!stream_) ThrowCannotOpen(path, std::generic_category().message(errno != 0 ? errno : EACCES));
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (end < 0) throw ImageError(messages::CannotOpenFile(path));
  size_ = static_cast<std::uint64_t>(end);
}

FileSource::~FileSource() = default;

std::size_t FileSource::ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) {
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(start));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::size_t>(stream_.gcount());
}

#else

// One look at the path tells a regular file from the rest and gives its
// size: a device or pipe is refused before it is opened, as opening a pipe
// waits for a writer. Should the path turn into one before the open, the
// open does not wait (O_NONBLOCK) and the first read fails.
FileSource::FileSource(const std::string& path) : BlockCachedSource(kBlockSize) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ThrowCannotOpen(path, SystemReason(errno));
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, SystemReason(EISDIR));
  if (!S_ISREG(info.st_mode)) ThrowCannotOpen(path, messages::kNotARegularFile);
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor_ < 0) ThrowCannotOpen(path, SystemReason(errno));
  size_ = static_cast<std::uint64_t>(info.st_size);
}

FileSource::~FileSource() { ::close(descriptor_); }  // read only: the close has nothing to report

std::size_t FileSource::ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(descriptor_, out.data() + done, out.size() - done, static_cast<off_t>(start + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end came early or the read failed: short either way
    done += static_cast<std::size_t>(got);
  }
  return done;
}

#endif

}  // namespace tessaro
