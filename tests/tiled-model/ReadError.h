#pragma once

#include <string>

#include "ImageError.h"
#include "TiledReading.h"

namespace tessaro::tiled::testing {

// What the reader says of `text`: its refusal, or that it read it.
inline std::string ReadError(const std::string& text) {
  try {
    ReadTiledFile(text);
  } catch (const ImageError& error) {
    return error.what();
  }
  return "read without an error";
}

}  // namespace tessaro::tiled::testing
