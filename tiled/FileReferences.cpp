/*
 * Rewrites and checks references to files purely as text, without touching the disk.
 */
#include "FileReferences.h"

#include <algorithm>

namespace tessaro::tiled {

std::string SiblingReference(const std::string& fileName) {
  return fileName.find(':') == std::string::npos ? fileName : "./" + fileName;
}

bool HoldsControlCharacter(std::string_view reference) {
  return std::any_of(reference.begin(), reference.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would compare below 0x20 and pass for a
    // control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace tessaro::tiled
