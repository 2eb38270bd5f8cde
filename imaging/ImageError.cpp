#include "ImageError.h"

#include "ImagingMessages.h"

namespace tessaro {

void ThrowStreamReadError() { throw ImageError(messages::kStreamReadError); }

void ThrowStreamWriteError() { throw ImageError(messages::kStreamWriteError); }

void ThrowInvalidBitmap() { throw ImageError(messages::kBitmapImageIsNotValid); }

}  // namespace tessaro
