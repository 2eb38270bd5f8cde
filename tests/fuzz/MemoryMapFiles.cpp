/*
 * Answers a run's file reads from a bundle held in memory: texts and pictures share one lookup,
 * which refuses with ImageError what it cannot serve and records the rest for a later check of the
 * run's reads.
 */
#include "MemoryMapFiles.h"

#include <cstdint>
#include <span>

#include "ImageError.h"
#include "TiledLimits.h"
#include "ImagingMessages.h"
#include "TiledMessages.h"

namespace tessaro::fuzzing {

MemoryMapFiles::MemoryMapFiles(const std::vector<BundleFile>& files) {
  // emplace leaves an existing key alone, so the first of two equal names wins. Only pointers are
  // kept, so the bundle must stay alive and unchanged.
  for (const BundleFile& file : files) files_.emplace(AsTheSystemReads(file.name), &file.bytes);
}

// Without a NUL, find gives npos and substr keeps the whole path.
std::string AsTheSystemReads(const std::string& path) { return path.substr(0, path.find('\0')); }

const std::string& MemoryMapFiles::Find(const std::string& requested) {
  const std::string path = AsTheSystemReads(requested);
  // A path that ends in a folder ("maps/", "maps/.") names no file on a
  // disk, nor among the files a page is given.
  const std::string name = maps::FileNameOf(path);
  if (name.empty() || name == "." || name == "..")
    throw ImageError(messages::CannotOpenFile(requested), "Is a directory");
  const auto found = files_.find(path);
  if (found == files_.end()) throw ImageError(messages::CannotOpenFile(requested), "No such file or directory");
  // Recorded uncut, as CheckReadsAreListed compares exact strings, and before ReadText checks the
  // size, so an oversized text counts as served too.
  served_.insert(requested);
  return *found->second;
}

std::string MemoryMapFiles::ReadText(const std::string& path) {
  const std::string& text = Find(path);
  if (text.size() > tiled::kMaxTiledFileBytes) throw ImageError(messages::TiledFileTooLarge(tiled::kMaxTiledFileBytes));
  return text;
}

std::unique_ptr<ByteSource> MemoryMapFiles::OpenPicture(const std::string& path) {
  const std::string& bytes = Find(path);
  return std::make_unique<MemorySource>(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace tessaro::fuzzing
