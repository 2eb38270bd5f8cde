#pragma once

namespace tessaro {

// Throws what a failure code of the PNG library's encoder means to a user:
// "Out of memory" when it could not get memory, "Stream write error" when
// the stream it writes to failed, and for any other code an internal error,
// as every size and setting it is given is checked before.
[[noreturn]] void ThrowPngEncodeFailure(int code);

}  // namespace tessaro
