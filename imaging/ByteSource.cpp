#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <cstring>
#include <filesystem>

#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"
#include "Utf8Path.h"

namespace tessaro {

std::size_t MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (offset >= bytes_.size()) return 0;
  const auto available = static_cast<std::size_t>(bytes_.size() - offset);
  const std::size_t count = std::min(available, out.size());
  std::memcpy(out.data(), bytes_.data() + offset, count);
  return count;
}

namespace {

// The system's words for why `path` is no regular file, or "" when it is one.
std::string WhyNotARegularFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  if (!std::filesystem::is_regular_file(status)) return messages::kNotARegularFile;
  return "";
}

}  // namespace

BlockCachedSource::BlockCachedSource(std::size_t blockSize) {
  if (blockSize == 0) throw InternalError(messages::kNoBlockSize);
  block_.resize(blockSize);
}

void BlockCachedSource::LoadBlock(std::uint64_t blockStart) {
  blockValid_ = false;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block_.size(), Size() - blockStart));
  if (ReadBlock(blockStart, std::span(block_.data(), wanted)) != wanted) ThrowStreamReadError();
  blockStart_ = blockStart;
  blockLength_ = wanted;
  blockValid_ = true;
}

std::size_t BlockCachedSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  const std::uint64_t size = Size();
  std::size_t copied = 0;
  while (copied < out.size() && offset < size) {
    if (!blockValid_ || offset < blockStart_ || offset - blockStart_ >= blockLength_)
      LoadBlock(offset - offset % block_.size());
    const auto inBlock = static_cast<std::size_t>(offset - blockStart_);
    const std::size_t count = std::min(blockLength_ - inBlock, out.size() - copied);
    std::memcpy(out.data() + copied, block_.data() + inBlock, count);
    copied += count;
    offset += count;
  }
  return copied;
}

FileSource::FileSource(const std::string& path) : BlockCachedSource(kBlockSize) {
  if (const std::string reason = WhyNotARegularFile(Utf8Path(path)); !reason.empty())
    throw ImageError(messages::CannotOpenFile(path), reason);
  errno = 0;
  stream_.open(Utf8Path(path), std::ios::binary);
  if (!stream_) {
    const int reason = errno != 0 ? errno : EACCES;
    throw ImageError(messages::CannotOpenFile(path), std::generic_category().message(reason));
  }
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (end < 0) throw ImageError(messages::CannotOpenFile(path));
  size_ = static_cast<std::uint64_t>(end);
}

std::size_t FileSource::ReadBlock(std::uint64_t start, std::span<std::uint8_t> out) {
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(start));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<std::size_t>(stream_.gcount());
}

}  // namespace tessaro
