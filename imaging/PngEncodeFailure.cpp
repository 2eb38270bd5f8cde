#include "PngEncodeFailure.h"

#include <spng.h>

#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"

namespace tessaro {

void ThrowPngEncodeFailure(int code) {
  switch (code) {
    case SPNG_EMEM:
    // zlib's settings are fixed here, so its start can only fail for memory.
    case SPNG_EZLIB_INIT: throw ImageError(messages::kOutOfMemory);
    case SPNG_IO_ERROR: ThrowStreamWriteError();
    default: throw InternalError(messages::PngEncoderRefused(code));
  }
}

}  // namespace tessaro
