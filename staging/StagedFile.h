#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace tessaro {

// When a staged file's data reaches the disk.
enum class Durability {
  // The file before its rename and its folder after: a single save that is
  // reported done only once it would survive a power cut.
  EachFile,
  // A batch of files: a new file is left to one SyncFileSystemsOf at the end
  // of the run, which costs what one file's flush costs. A file that replaces
  // another is still flushed before its rename, so that a power cut before
  // that sync leaves the old file or the new, never an empty one.
  EndOfRun,
};

// An output written in full to a temporary file beside its final place,
// flushed to the disk as its Durability says, then moved there by a rename,
// so that the final name only ever holds a complete file: an existing file
// is untouched until the new one is whole, and a failure (a full disk, a
// removed drive, an interruption before the rename) never leaves half a
// file under the final name. Until committed, the temporary file is removed
// when the object goes away. (A new file given as bytes may be written with
// no name at all and linked to its final name instead: see StageUnnamed.)
//
// A file that is replaced keeps its permissions; one we may not write is
// refused, as it would be if it were written in place. A target that is a
// symbolic link stays a link: the file it points to (through any chain of
// links) is the one replaced. A device (/dev/null, a pipe) is written in
// place, as there is no file to replace.
class StagedFile {
 public:
  // Writes `bytes` to a temporary file in the folder of the file to replace,
  // named after `uniqueTag` (a random number that keeps runs working side
  // by side apart), and flushes it to the disk as `durability` says. Throws
  // "Cannot create file TARGET" when it cannot be created, "Stream write
  // error" when a write, the flush or the close fails, each with the
  // system's reason (ImageError's Reason()) where it gave one; the temporary
  // file is removed in both cases.
  StagedFile(std::filesystem::path target, const std::vector<std::uint8_t>& bytes, std::uint64_t uniqueTag,
             Durability durability = Durability::EachFile);
  // The same for a file too large to hold in memory: `write` writes it onto
  // the temporary file's stream. What `write` throws is passed on, after
  // the temporary file is removed, unless the file itself failed: then the
  // error is the file's "Stream write error", with its reason.
  StagedFile(std::filesystem::path target, const std::function<void(std::ostream&)>& write, std::uint64_t uniqueTag,
             Durability durability = Durability::EachFile);
  ~StagedFile();

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Moves the file to its final name, replacing what was there (a device
  // was written already and is left as it is). Throws
  // "Cannot create file TARGET" (and removes the temporary file) when the
  // rename fails, for example when the target is a folder.
  void Commit();

 private:
  // Follows the target's links to the file to replace; what is there now.
  std::filesystem::file_status FindFile();
  // Writes the new file under a temporary name beside the file to replace.
  void Stage(const std::filesystem::file_status& existing, const std::function<void(std::ostream&)>& write);
  void RenameIntoPlace();
  // Where the system offers it (Linux), a new file is written with no name
  // at all and gets its name by one link on Commit: one change to the
  // folder, where a named temporary file and its rename make two, and
  // nothing to remove should the run stop. False, with nothing done, where
  // it is not offered; the named temporary file then does the work.
  bool StageUnnamed(const std::vector<std::uint8_t>& bytes);
  void WriteWhole(const std::vector<std::uint8_t>& bytes) const;
  void LinkUnnamed();
  void CloseUnnamed() noexcept;
  void Discard() noexcept;

  // The name the caller gave, which messages show.
  std::filesystem::path target_;
  // The file replaced: the target, or the file its links lead to.
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  Durability durability_;
  std::uint64_t uniqueTag_;
  // The new file written with no name yet, or -1.
  int unnamed_ = -1;
};

// The name temporary files get: hidden, in the target's folder, named by the
// tag alone so its length does not grow with the target's name.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target, std::uint64_t uniqueTag);

}  // namespace tessaro
