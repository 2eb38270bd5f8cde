#include "DiskSync.h"

#include <optional>
#include <set>

#include "ImageError.h"
#include "ImagingMessages.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

// The file, or else its folder, that stands for a written path; empty when
// neither is there, so nothing was written.
fs::path PlaceOf(const fs::path& written) {
  std::error_code error;
  if (fs::is_regular_file(written, error)) return written;
  const fs::path folder = written.has_parent_path() ? written.parent_path() : fs::path(".");
  return fs::is_directory(folder, error) ? folder : fs::path();
}

// The root of the volume that holds `place` ("C:\", or a mounted folder).
std::wstring VolumeOf(const fs::path& place) {
  std::error_code error;
  const fs::path whole = fs::absolute(place, error);
  wchar_t root[MAX_PATH + 1] = {};
  if (error || GetVolumePathNameW(whole.c_str(), root, MAX_PATH) == 0) return {};
  return root;
}

std::error_code FlushHandle(const std::wstring& name, DWORD attributes) {
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  const std::error_code error = FlushFileBuffers(handle) != 0 ? std::error_code() : LastError();
  CloseHandle(handle);
  return error;
}

// A volume's device ("\\\\.\\C:") flushes every file on it at once, but only
// an administrator may open it; anyone else flushes each written file, the
// one flush the system offers them. A volume flushed once is not again.
std::error_code FlushVolumeOrFile(const fs::path& onIt, std::set<std::wstring>& volumesFlushed) {
  const std::wstring volume = VolumeOf(onIt);
  if (volumesFlushed.count(volume) != 0) return {};
  const bool isDrive = volume.size() == 3 && volume[1] == L':';
  if (isDrive && !FlushHandle(L"\\\\.\\" + volume.substr(0, 2), 0)) {
    volumesFlushed.insert(volume);
    return {};
  }
  std::error_code ignored;
  return fs::is_regular_file(onIt, ignored) ? FlushHandle(onIt.wstring(), FILE_ATTRIBUTE_NORMAL) : std::error_code();
}

}  // namespace

void SyncFileSystemsOf(const std::vector<fs::path>& written) {
  std::set<std::wstring> volumesFlushed;
  SyncFileSystemsOf(written, [&volumesFlushed](const fs::path& onIt) { return FlushVolumeOrFile(onIt, volumesFlushed); });
}

void SyncFileSystemsOf(const std::vector<fs::path>& written, const FileSystemFlush& flush) {
  std::error_code firstFailure;
  for (const fs::path& path : written) {
    const fs::path place = PlaceOf(path);
    if (place.empty()) continue;
    const std::error_code failure = flush(place);
    if (failure && !firstFailure) firstFailure = failure;
  }
  if (firstFailure) throw ImageError(messages::kStreamWriteError, firstFailure.message());
}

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
