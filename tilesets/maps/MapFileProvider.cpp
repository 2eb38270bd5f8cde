#include "MapFileProvider.h"

#include <filesystem>

namespace tessaro::maps {

// Only the path's lexical operations are used: nothing here asks a file
// system.
std::string ResolvedReference(const std::string& from, const std::string& reference) {
  const std::filesystem::path referred(reference);
  if (referred.is_absolute() || referred.has_root_name()) return referred.lexically_normal().generic_string();
  return (std::filesystem::path(from).parent_path() / referred).lexically_normal().generic_string();
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace tessaro::maps
