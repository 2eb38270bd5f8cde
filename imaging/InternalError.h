#pragma once

#include <stdexcept>
#include <string>

namespace tessaro {

// A broken promise between parts of the program: a caller handed a function
// something it rules out (a negative picture size, tiles of the wrong size).
// Never caused by what a user feeds in, so never an ImageError. Its text
// says what it is, "internal error: " and the promise that was broken, so
// that whoever meets it reports it instead of trying another file.
class InternalError : public std::logic_error {
 public:
  // `promise` is one of the promises in the message headers.
  explicit InternalError(const std::string& promise);
};

}  // namespace tessaro
