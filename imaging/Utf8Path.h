#pragma once

#include <filesystem>
#include <string>

#include "Utf8Program.h"

namespace tessaro {

// A file-system path from a UTF-8 string, the form every path takes in this
// program; on Windows this keeps names outside the ANSI code page intact,
// and bytes that are no UTF-8 (which no Windows name holds) become U+FFFD
// instead of stopping the program.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::path(WideFromUtf8(utf8));
#else
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#endif
}

}  // namespace tessaro
