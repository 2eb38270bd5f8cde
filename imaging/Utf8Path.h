#pragma once

#include <filesystem>
#include <string>

namespace tessaro {

// A file-system path from a UTF-8 string, the form every path takes in this
// program; on Windows this keeps names outside the ANSI code page intact.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tessaro
