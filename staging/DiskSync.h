#pragma once

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace tessaro {

// Flushes the files a run wrote without a flush of their own (StagedFile's
// Durability::EndOfRun) to the disk: one flush of each file system they live
// on, which costs what one file's flush costs, where a flush per file costs
// a trip to the disk for every file.
//
// `written`: the paths the run wrote or may have written. A path that names
// no regular file or folder (it failed, or it stands for files written
// beside it) counts for its folder; a path through a link counts for the
// file the link leads to. Every file system is flushed even when one fails;
// then throws "Stream write error" with the system's reason for the first
// failure.
void SyncFileSystemsOf(const std::vector<std::filesystem::path>& written);

// Flushes the file system that holds `onIt` (a regular file or a folder),
// returning the system's error if it fails.
using FileSystemFlush = std::function<std::error_code(const std::filesystem::path& onIt)>;

// The same through `flush`, so that which file systems are flushed can be
// seen without a disk.
void SyncFileSystemsOf(const std::vector<std::filesystem::path>& written, const FileSystemFlush& flush);

}  // namespace tessaro
