#include "StagedFile.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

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

// What is at the file's place now, looked up once for the checks below (a
// batch stages thousands of files). A lookup that fails counts as nothing.
fs::file_status StatusOf(const fs::path& file) {
  std::error_code error;
  return fs::status(file, error);
}

// Whether the file may be replaced: a file that exists must be one we may
// write, as it would have to be to be written in place; a protected file is
// refused as one that cannot be created.
bool MayReplace([[maybe_unused]] const fs::path& file, const fs::file_status& status) {
  if (!fs::exists(status)) return true;
#ifdef _WIN32
  return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
#else
  return ::access(file.c_str(), W_OK) == 0;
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

// Runs `write` onto `stream`; what it throws is passed on once the stream is
// closed. True when every byte reached the file.
bool WriteAndClose(std::ofstream& stream, const std::function<void(std::ostream&)>& write) {
  try {
    write(stream);
  } catch (...) {
    stream.close();
    throw;
  }
  stream.close();
  return !stream.fail();
}

// Whether the file's data is on the disk, not only in the system's cache: a
// rename must never make a name point to data that a power cut would lose.
bool FlushedToDisk([[maybe_unused]] const fs::path& file) {
#ifdef _WIN32
  // The standard library offers no flush to the disk there; the close has
  // already reported what the system refused.
  return true;
#else
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  return ::close(descriptor) == 0 && synced;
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
    : target_(std::move(target)), file_(FileBehindLinks(target_)), durability_(durability) {
  const fs::file_status existing = StatusOf(file_);
  if (!MayReplace(file_, existing)) ThrowCannotCreate(target_);
  if (IsDevice(existing)) {
    std::ofstream device(file_, std::ios::binary);
    if (!device) ThrowCannotCreate(target_);
    if (!WriteAndClose(device, write)) ThrowStreamWriteError();
    return;  // nothing left to commit
  }
  const std::optional<fs::perms> permissions = PermissionsToKeep(existing);
  const fs::path temporary = TemporaryPathFor(file_, uniqueTag);
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  if (!file) ThrowCannotCreate(target_);
  temporary_ = temporary;
  bool written = false;
  try {
    written = WriteAndClose(file, write);
  } catch (...) {
    Discard();
    throw;
  }
  std::error_code refused;
  if (written && permissions) fs::permissions(temporary_, *permissions, refused);
  const bool replacing = permissions.has_value();  // they are kept exactly when a regular file is there
  const bool flush = durability_ == Durability::EachFile || replacing;
  if (!written || refused || (flush && !FlushedToDisk(temporary_))) {
    Discard();
    ThrowStreamWriteError();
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
    ThrowCannotCreate(target_);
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
