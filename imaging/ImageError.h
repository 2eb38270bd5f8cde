#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tessaro {

// The one error type of reading and writing pictures. Its message is the
// exact text the user sees (the window adds a full stop when it shows it),
// taken from the message headers (ImagingMessages.h and each library's
// own).
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // `reason`: the system's own words for the cause ("No such file or
  // directory"). The window shows the message alone; the command-line tool
  // adds the reason after it.
  ImageError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}

  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};


[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowInvalidBitmap();

}  // namespace tessaro
