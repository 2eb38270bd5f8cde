#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapFileProvider.h"
#include "TiledBundle.h"

namespace tessaro::fuzzing {

// A path as the system's calls take it: up to its first NUL. The tool's
// files are opened so, and its command line cannot pass more.
std::string AsTheSystemReads(const std::string& path);

// A bundle's files served from memory by their names, as the tool serves
// the files on its disk: a name the bundle lacks cannot be opened, as a
// file that is not there, nor a path that ends in a folder; a path is
// looked up as the system reads it, and of two files of one name the first
// is served.
// The texts are refused above the size the tool reads, as the disk's are.
// The files must outlive the pictures opened from them.
class MemoryMapFiles final : public maps::MapFileProvider {
 public:
  explicit MemoryMapFiles(const std::vector<BundleFile>& files);

  std::string ReadText(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override;

  // The paths of the files served so far.
  const std::set<std::string>& Served() const { return served_; }

 private:
  const std::string& Find(const std::string& path);

  std::map<std::string, const std::string*> files_;
  std::set<std::string> served_;
};

}  // namespace tessaro::fuzzing
