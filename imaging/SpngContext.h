#pragma once

// The PNG library's context, owned: for the reader and the writers only.

#include <spng.h>

#include <memory>

#include "ImageError.h"
#include "ImagingMessages.h"

namespace tessaro {

struct SpngContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextDeleter>;

// A new context with the library's `flags`; "Out of memory" when there is no
// room for one.
inline SpngContext MakeSpngContext(int flags) {
  SpngContext context(spng_ctx_new(flags));
  if (!context) throw ImageError(messages::kOutOfMemory);
  return context;
}

}  // namespace tessaro
