#include "StagedFile.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "FileOutput.h"
#include "ImageError.h"
#include "ImagingMessages.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace fs = std::filesystem;
namespace {

#ifdef O_TMPFILE
// The open files of this process, each by its descriptor.
constexpr const char* kOpenFiles = "/proc/self/fd";
#endif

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

#ifdef _WIN32
// The system's words for its last error.
std::string LastSystemReason() { return std::system_category().message(static_cast<int>(GetLastError())); }
#endif

// Puts the file's data on the disk, not only in the system's cache: a
// rename must never make a name point to data that a power cut would lose.
void FlushToDisk([[maybe_unused]] const fs::path& file) {
#ifdef _WIN32
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowWriteError(LastSystemReason());
  const bool flushed = FlushFileBuffers(handle) != 0;
  const std::string reason = flushed ? std::string() : LastSystemReason();
  CloseHandle(handle);
  if (!flushed) ThrowWriteError(reason);
#else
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
    : target_(std::move(target)), durability_(durability), uniqueTag_(uniqueTag) {
  const fs::file_status existing = FindFile();
  if (!fs::exists(existing) && StageUnnamed(bytes)) return;
  Stage(
      existing,
      [&bytes](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      });
}

StagedFile::StagedFile(fs::path target, const std::function<void(std::ostream&)>& write, std::uint64_t uniqueTag,
                       Durability durability)
    : target_(std::move(target)), durability_(durability), uniqueTag_(uniqueTag) {
  Stage(FindFile(), write);
}

fs::file_status StagedFile::FindFile() {
  FileAtTarget found = FileBehindLinks(target_);
  file_ = std::move(found.file);
  return found.status;
}

void StagedFile::Stage(const fs::file_status& existing, const std::function<void(std::ostream&)>& write) {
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
  const fs::path temporary = TemporaryPathFor(file_, uniqueTag_);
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

#ifdef O_TMPFILE

bool StagedFile::StageUnnamed(const std::vector<std::uint8_t>& bytes) {
  // The link on Commit goes through the open file's name under /proc, which
  // a system without it lacks.
  if (::access(kOpenFiles, X_OK) != 0) return false;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  // The mode a new named file gets: what the umask leaves of read and write
  // for all.
  const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  // A file system without unnamed files, or a refusal that the named
  // temporary file meets again and reports in its own words.
  if (descriptor < 0) return false;
  unnamed_ = descriptor;
  try {
    WriteWhole(bytes);
    if (durability_ == Durability::EachFile && ::fsync(unnamed_) != 0) ThrowWriteError(SystemReason(errno));
  } catch (...) {
    Discard();
    throw;
  }
  return true;
}

void StagedFile::WriteWhole(const std::vector<std::uint8_t>& bytes) const {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(unnamed_, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // A write that takes nothing and reports nothing means a full disk.
    if (count <= 0) ThrowWriteError(SystemReason(count < 0 ? errno : ENOSPC));
    written += static_cast<std::size_t>(count);
  }
}

void StagedFile::LinkUnnamed() {
  const std::string self = std::string(kOpenFiles) + "/" + std::to_string(unnamed_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    const int error = errno;
    // Something took the name since it was looked at: replace it, as the
    // rename of a named temporary file would, through such a name.
    if (error != EEXIST) {
      Discard();
      ThrowCannotCreate(target_, SystemReason(error));
    }
    temporary_ = TemporaryPathFor(file_, uniqueTag_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      const int linkError = errno;
      temporary_.clear();
      Discard();
      ThrowCannotCreate(target_, SystemReason(linkError));
    }
    CloseUnnamed();
    return RenameIntoPlace();
  }
  CloseUnnamed();
  if (durability_ == Durability::EachFile) FlushFolder(file_.parent_path());
}

void StagedFile::CloseUnnamed() noexcept {
  ::close(unnamed_);  // written and flushed as asked already; a close reports nothing more
  unnamed_ = -1;
}

#else

bool StagedFile::StageUnnamed(const std::vector<std::uint8_t>&) { return false; }
void StagedFile::LinkUnnamed() {}
void StagedFile::CloseUnnamed() noexcept {}

#endif

StagedFile::~StagedFile() { Discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)),
      durability_(other.durability_),
      uniqueTag_(other.uniqueTag_),
      unnamed_(other.unnamed_) {
  other.temporary_.clear();
  other.unnamed_ = -1;
}

void StagedFile::Commit() {
  if (unnamed_ >= 0) return LinkUnnamed();
  if (temporary_.empty()) return;  // a device, written in place already
  RenameIntoPlace();
}

void StagedFile::RenameIntoPlace() {
#ifdef _WIN32
  // A file that is there is replaced by ReplaceFile, which gives the new
  // file the old one's attributes and access rights, as the permissions are
  // kept elsewhere. Where it cannot (another volume's file system, a file
  // it may not merge), or where nothing is there, one move puts the file in
  // place, replacing what is there; written through, it is on the disk when
  // it returns, as a folder's flush makes it elsewhere.
  std::error_code ignored;
  const bool replaced =
      fs::is_regular_file(file_, ignored) &&
      ReplaceFileW(file_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  const DWORD flags =
      MOVEFILE_REPLACE_EXISTING | (durability_ == Durability::EachFile ? MOVEFILE_WRITE_THROUGH : DWORD{0});
  if (!replaced && MoveFileExW(temporary_.c_str(), file_.c_str(), flags) == 0) {
    const std::string reason = LastSystemReason();
    Discard();
    ThrowCannotCreate(target_, reason);
  }
#else
  std::error_code error;
  fs::rename(temporary_, file_, error);
  if (error) {
    Discard();
    ThrowCannotCreate(target_, error.message());
  }
#endif
  temporary_.clear();
  if (durability_ == Durability::EachFile) FlushFolder(file_.parent_path());
}

void StagedFile::Discard() noexcept {
  // An unnamed file goes with its last descriptor.
  if (unnamed_ >= 0) CloseUnnamed();
  if (temporary_.empty()) return;
  std::error_code ignored;  // nothing more can be done about a file that will not go
  fs::remove(temporary_, ignored);
  temporary_.clear();
}

}  // namespace tessaro
