#include "DiskSync.h"

#include <optional>
#include <set>

#include "ImageError.h"
#include "ImagingMessages.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace fs = std::filesystem;

#ifdef _WIN32

// No flush of a file system is offered there, as StagedFile finds none of a
// single file.
void SyncFileSystemsOf(const std::vector<fs::path>&) {}
void SyncFileSystemsOf(const std::vector<fs::path>&, const FileSystemFlush&) {}

#else

namespace {

// A file system, and the file or folder on it to flush it through.
struct Place {
  dev_t device;
  fs::path onIt;
};

std::optional<Place> PlaceOf(const fs::path& written) {
  struct stat info {};
  // stat, not lstat: a link may lead to a file on another file system.
  if (::stat(written.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
    return Place{info.st_dev, written};
  const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Place{info.st_dev, folder};
  return std::nullopt;  // no folder, so nothing was written there
}

std::error_code FlushFileSystemHolding([[maybe_unused]] const fs::path& onIt) {
#ifdef __linux__
  // Non-blocking: should the file have become a pipe since, opening it must
  // not wait for a writer.
  const int descriptor = ::open(onIt.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    // A file we may write but not read: rather every file system than none.
    ::sync();
    return {};
  }
  std::error_code error;
  if (::syncfs(descriptor) != 0) error = std::error_code(errno, std::generic_category());
  ::close(descriptor);
  return error;
#else
  // The only portable flush is that of every file system, which reports no
  // failure.
  ::sync();
  return {};
#endif
}

}  // namespace

void SyncFileSystemsOf(const std::vector<fs::path>& written) { SyncFileSystemsOf(written, FlushFileSystemHolding); }

void SyncFileSystemsOf(const std::vector<fs::path>& written, const FileSystemFlush& flush) {
  std::set<dev_t> flushed;
  std::error_code firstFailure;
  for (const fs::path& path : written) {
    const std::optional<Place> place = PlaceOf(path);
    if (!place || !flushed.insert(place->device).second) continue;
    const std::error_code failure = flush(place->onIt);
    if (failure && !firstFailure) firstFailure = failure;
  }
  if (firstFailure) throw ImageError(messages::kStreamWriteError, firstFailure.message());
}

#endif

}  // namespace tessaro
