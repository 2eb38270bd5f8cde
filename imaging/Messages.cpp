#include "Messages.h"

namespace tessaro::messages {

std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

std::string CannotCreateFolder(const std::string& path) { return "Cannot create folder " + path; }

std::string CannotWriteIntoFolder(const std::string& path) { return "Cannot write into folder " + path; }

std::string PixelDataEndsEarly(std::uint64_t present, std::uint64_t declared) {
  return "the pixel data ends early: " + std::to_string(present) + " of " + std::to_string(declared) + " bytes";
}

std::string PngDataEndsEarly(std::uint64_t atByte, std::optional<std::uint64_t> rowsRead, std::uint64_t rows) {
  std::string text = "the PNG data ends early: at byte " + std::to_string(atByte);
  if (rowsRead) text += ", after " + std::to_string(*rowsRead) + " of " + std::to_string(rows) + " rows";
  return text;
}

std::string NotBmpOrPng(const std::string& looksLike) {
  return "not a BMP or PNG file (it looks like " + looksLike + ")";
}

std::string ConvertedAndFailed(std::uint64_t converted, std::uint64_t failed) {
  return std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
}

}  // namespace tessaro::messages
