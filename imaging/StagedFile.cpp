#include "StagedFile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "ImageError.h"
#include "Messages.h"

#include <fstream>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace fs = std::filesystem;
namespace {

// As many links as the system itself follows before it gives up (Linux's
// limit); more means a loop.
constexpr int kMaxLinkHops = 40;

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

[[noreturn]] void ThrowCannotCreate(const fs::path& target) {
  throw ImageError(messages::CannotCreateFile(target.string()));
}

// The file a target names: a symbolic link is followed, link by link (a
// relative one from the link's own folder), to the file it points to, which
// need not exist yet. Anything else is the target itself.
fs::path FileBehindLinks(const fs::path& target) {
  fs::path file = target;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error)) || error) return file;
    const fs::path next = fs::read_symlink(file, error);
    if (error) ThrowCannotCreate(target);
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  ThrowCannotCreate(target);
}

// Whether the file may be replaced: a file that exists must be one we may
// write, as it would have to be to be written in place; a protected file is
// refused as one that cannot be created.
bool MayReplace(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(fs::status(file, error))) return true;
#ifdef _WIN32
  return (fs::status(file, error).permissions() & fs::perms::owner_write) != fs::perms::none;
#else
  return ::access(file.c_str(), W_OK) == 0;
#endif
}

// The permissions of the regular file being replaced, if there is one.
std::optional<fs::perms> PermissionsToKeep(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::is_regular_file(status)) return std::nullopt;
  return status.permissions();
}

#ifdef _WIN32

// Whether the whole of `bytes` reached the new file `path`. Windows offers no
// portable flush to the disk through the standard library; the close still
// reports what the system refused.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::optional<fs::perms> permissions,
                  bool& created) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  created = static_cast<bool>(file);
  if (!created) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (file.fail()) return false;
  std::error_code error;
  if (permissions) fs::permissions(path, *permissions, error);
  return !error;
}

void FlushFolder(const fs::path&) {}

#else

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// Whether the whole of `bytes` reached the disk in the new file `path`,
// which gets `permissions` when given. `created` says whether the file came
// into being at all.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::optional<fs::perms> permissions,
                  bool& created) {
  // A new file, never one that is there already: the name is ours alone.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created = descriptor >= 0;
  if (!created) return false;
  bool written = !permissions || ::fchmod(descriptor, static_cast<mode_t>(*permissions)) == 0;
  written = written && WriteAll(descriptor, bytes);
  // The data must be on the disk before the rename makes it the file.
  written = written && ::fsync(descriptor) == 0;
  return ::close(descriptor) == 0 && written;
}

// Makes the rename itself last across a power cut, where the system can.
void FlushFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // the file is in place already; a refusal changes nothing
  ::close(descriptor);
}

#endif

// Whether the file exists and is neither a regular file nor a folder.
bool IsDevice(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  return !error && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

void WriteInPlace(const fs::path& file, const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  std::ofstream stream(file, std::ios::binary);
  if (!stream) ThrowCannotCreate(target);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  stream.flush();
  if (!stream) ThrowStreamWriteError();
  stream.close();
  if (stream.fail()) ThrowStreamWriteError();
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& target, std::uint64_t uniqueTag) {
  fs::path temporary = target;
  // A short name of fixed length: a target whose own name is near the file
  // system's limit can still be staged beside it.
  temporary.replace_filename(".tessaro-" + Hex(uniqueTag) + ".tmp");
  return temporary;
}

StagedFile::StagedFile(fs::path target, const std::vector<std::uint8_t>& bytes, std::uint64_t uniqueTag)
    : target_(std::move(target)), file_(FileBehindLinks(target_)), temporary_(TemporaryPathFor(file_, uniqueTag)) {
  if (!MayReplace(file_)) {
    temporary_.clear();
    ThrowCannotCreate(target_);
  }
  if (IsDevice(file_)) {
    // A device or a pipe is written in place: a rename would replace the
    // device's node itself.
    temporary_.clear();
    WriteInPlace(file_, target_, bytes);
    return;
  }
  bool created = false;
  const bool written = WriteNewFile(temporary_, bytes, PermissionsToKeep(file_), created);
  if (!created) {
    temporary_.clear();
    ThrowCannotCreate(target_);
  }
  if (!written) {
    Discard();
    ThrowStreamWriteError();
  }
}

StagedFile::~StagedFile() { Discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), file_(std::move(other.file_)), temporary_(std::move(other.temporary_)) {
  other.temporary_.clear();
}

void StagedFile::Commit() {
  if (temporary_.empty()) return;  // written in place already
  std::error_code error;
  fs::rename(temporary_, file_, error);
  if (error) {
    Discard();
    ThrowCannotCreate(target_);
  }
  temporary_.clear();
  FlushFolder(file_.parent_path());
}

void StagedFile::Discard() noexcept {
  if (temporary_.empty()) return;
  std::error_code ignored;  // nothing more can be done about a file that will not go
  fs::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace tessaro
