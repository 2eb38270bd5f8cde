#pragma once

#include <stdexcept>
#include <string>

namespace tessaro {

// The one error type of reading and writing pictures. Its message is the
// exact text the user sees (the window adds a full stop when it shows it).
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The product's error texts, defined once.
namespace messages {
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";
inline constexpr const char* kBitmapImageIsNotValid = "Bitmap image is not valid";
std::string CannotOpenFile(const std::string& path);
std::string CannotCreateFile(const std::string& path);
}  // namespace messages

[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowInvalidBitmap();

}  // namespace tessaro
