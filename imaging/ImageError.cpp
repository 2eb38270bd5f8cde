#include "ImageError.h"

namespace tessaro {

std::string messages::CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string messages::CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

void ThrowStreamReadError() { throw ImageError(messages::kStreamReadError); }

void ThrowStreamWriteError() { throw ImageError(messages::kStreamWriteError); }

void ThrowInvalidBitmap() { throw ImageError(messages::kBitmapImageIsNotValid); }

}  // namespace tessaro
