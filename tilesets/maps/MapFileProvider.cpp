#include "MapFileProvider.h"

#include <algorithm>
#include <filesystem>

namespace tessaro::maps {

// Only the path's lexical operations are used: nothing here asks a file
// system.
std::string ResolvedReference(const std::string& from, const std::string& reference) {
  const std::filesystem::path referred(reference);
  if (referred.is_absolute() || referred.has_root_name()) return referred.lexically_normal().generic_string();
  return (std::filesystem::path(from).parent_path() / referred).lexically_normal().generic_string();
}

bool HoldsControlCharacter(std::string_view reference) {
  return std::any_of(reference.begin(), reference.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace tessaro::maps
