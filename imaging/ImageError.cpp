#include "ImageError.h"

#include "Messages.h"

namespace tessaro {

std::string MessageWithReason(const ImageError& error) {
  return error.Reason().empty() ? std::string(error.what()) : std::string(error.what()) + ": " + error.Reason();
}

void ThrowStreamReadError() { throw ImageError(messages::kStreamReadError); }

void ThrowStreamWriteError() { throw ImageError(messages::kStreamWriteError); }

void ThrowInvalidBitmap() { throw ImageError(messages::kBitmapImageIsNotValid); }

}  // namespace tessaro
