#pragma once

#include <stdexcept>

namespace tessaro {

// The one error type of reading and writing pictures. Its message is the
// exact text the user sees (the window adds a full stop when it shows it),
// taken from the texts in Messages.h.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowInvalidBitmap();

}  // namespace tessaro
