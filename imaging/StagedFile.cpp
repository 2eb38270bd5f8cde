#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "FileOutput.h"
#include "ImageError.h"
#include "Messages.h"

#ifndef _WIN32
#include <fcntl.h>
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

std::string SystemReason(int code) { return std::generic_category().message(code); }

// `reason`: the system's words for the cause, where it gave any.
[[noreturn]] void ThrowCannotCreate(const fs::path& target, const std::string& reason = {}) {
  throw ImageError(messages::CannotCreateFile(target.string()), reason);
}

[[noreturn]] void ThrowWriteError(const std::string& reason) { throw ImageError(messages::kStreamWriteError, reason); }

// The file a target names, and what is at its place now: a symbolic link is
// followed, link by link (a relative one from the link's own folder), to the
// file it points to, which need not exist yet. Anything else is the target
// itself. One look at each name serves both (a batch stages thousands of
// files): what is no link looks the same whether links are followed or not,
// and a lookup that fails counts as nothing.
struct FileAtTarget {
  fs::path file;
  fs::file_status status;
};

FileAtTarget FileBehindLinks(const fs::path& target) {
  fs::path file = target;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::is_symlink(status) || error) return {file, status};
    const fs::path next = fs::read_symlink(file, error);
    if (error) ThrowCannotCreate(target, error.message());
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  ThrowCannotCreate(target, SystemReason(ELOOP));
}

// Why the file may not be replaced, as an errno code, or 0 when it may: a
// file that exists must be one we may write, as it would have to be to be
// written in place; a protected file is refused as one that cannot be
// created.
int ReplacementRefusal([[maybe_unused]] const fs::path& file, const fs::file_status& status) {
  if (!fs::exists(status)) return 0;
#ifdef _WIN32
  return (status.permissions() & fs::perms::owner_write) != fs::perms::none ? 0 : EACCES;
#else
  return ::access(file.c_str(), W_OK) == 0 ? 0 : errno;
#endif
}

// Whether the file exists and is neither a regular file nor a folder: a
// device or a pipe, written in place, as a rename would replace its node.
bool IsDevice(const fs::file_status& status) {
  return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

// The permissions of the regular file being replaced, if there is one.
std::optional<fs::perms> PermissionsToKeep(const fs::file_status& status) {
  if (!fs::is_regular_file(status)) return std::nullopt;
  return status.permissions();
}

// Runs `write` onto the file and closes it; "Stream write error" with the
// system's reason when a byte did not reach the file. A writer that stops
// because the file failed (the PNG encoder reports the failed stream as
// its own error) is reported as the file's failure, which has the reason;
// anything else it throws is passed on.
void WriteAndClose(FileOutput& file, const std::function<void(std::ostream&)>& write) {
  try {
    write(file.Stream());
  } catch (...) {
    if (!file.Close()) ThrowWriteError(file.Reason());
    throw;
  }
  if (!file.Close()) ThrowWriteError(file.Reason());
}

// Gives the new file the permissions of the one it replaces.
void KeepPermissions(const fs::path& file, const std::optional<fs::perms>& permissions) {
  if (!permissions) return;
  std::error_code refused;
  fs::permissions(file, *permissions, refused);
  if (refused) ThrowWriteError(refused.message());
}

// Puts the file's data on the disk, not only in the system's cache: a
// rename must never make a name point to data that a power cut would lose.
// Windows has no flush to the disk in the standard library; there the close
// has already reported what the system refused.
void FlushToDisk([[maybe_unused]] const fs::path& file) {
#ifndef _WIN32
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) ThrowWriteError(SystemReason(errno));
  const int synced = ::fsync(descriptor) == 0 ? 0 : errno;
  const int closed = ::close(descriptor) == 0 ? 0 : errno;
  if (synced != 0 || closed != 0) ThrowWriteError(SystemReason(synced != 0 ? synced : closed));
#endif
}

// Makes the rename itself last across a power cut, where the system can.
void FlushFolder([[maybe_unused]] const fs::path& folder) {
#ifndef _WIN32
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // the file is in place already; a refusal changes nothing
  ::close(descriptor);
#endif
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& target, std::uint64_t uniqueTag) {
  fs::path temporary = target;
  // A short name of fixed length: a target whose own name is near the file
  // system's limit can still be staged beside it.
  temporary.replace_filename(".tessaro-" + Hex(uniqueTag) + ".tmp");
  return temporary;
}

StagedFile::StagedFile(fs::path target, const std::vector<std::uint8_t>& bytes, std::uint64_t uniqueTag,
                       Durability durability)
    : StagedFile(
          std::move(target),
          [&bytes](std::ostream& out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
          },
          uniqueTag, durability) {}

StagedFile::StagedFile(fs::path target, const std::function<void(std::ostream&)>& write, std::uint64_t uniqueTag,
                       Durability durability)
    : target_(std::move(target)), durability_(durability) {
  FileAtTarget found = FileBehindLinks(target_);
  file_ = std::move(found.file);
  const fs::file_status existing = found.status;
  if (const int refusal = ReplacementRefusal(file_, existing); refusal != 0)
    ThrowCannotCreate(target_, SystemReason(refusal));
  if (IsDevice(existing)) {
    FileOutput device(file_);
    if (!device.IsOpen()) ThrowCannotCreate(target_, device.Reason());
    WriteAndClose(device, write);
    return;  // nothing left to commit
  }
  const std::optional<fs::perms> permissions = PermissionsToKeep(existing);
  // Permissions are kept exactly when a regular file is there to replace.
  const bool replacing = permissions.has_value();
  const fs::path temporary = TemporaryPathFor(file_, uniqueTag);
  FileOutput file(temporary);
  if (!file.IsOpen()) ThrowCannotCreate(target_, file.Reason());
  temporary_ = temporary;
  try {
    WriteAndClose(file, write);
    KeepPermissions(temporary_, permissions);
    if (durability_ == Durability::EachFile || replacing) FlushToDisk(temporary_);
  } catch (...) {
    Discard();
    throw;
  }
}

StagedFile::~StagedFile() { Discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)),
      durability_(other.durability_) {
  other.temporary_.clear();
}

void StagedFile::Commit() {
  if (temporary_.empty()) return;  // a device, written in place already
  std::error_code error;
  fs::rename(temporary_, file_, error);
  if (error) {
    Discard();
    ThrowCannotCreate(target_, error.message());
  }
  temporary_.clear();
  if (durability_ == Durability::EachFile) FlushFolder(file_.parent_path());
}

void StagedFile::Discard() noexcept {
  if (temporary_.empty()) return;
  std::error_code ignored;  // nothing more can be done about a file that will not go
  fs::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace tessaro
