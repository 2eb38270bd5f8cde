#pragma once

#include <exception>
#include <string>

namespace tessaro {

// The text a user sees for an error that ended an operation, in every front
// end (the window's box adds its full stop; the tool prints it after the
// input's name):
//   ImageError and InternalError: their own text;
//   running out of memory: "Out of memory";
//   any other logic error (a standard library's own broken precondition):
//     an internal error, never the library's text;
//   any other standard exception (a file system failure): its own text;
//   anything else: "Unknown error".
std::string UserMessageOf(const std::exception& error);

// The same followed by the system's reason where an ImageError carries one
// ("Cannot open file x.bmp: No such file or directory"), as the command-line
// tool prints it; the window shows the message alone.
std::string UserMessageWithReasonOf(const std::exception& error);

// The same for the exception being handled; call it only inside a catch.
std::string UserMessageOfCurrentException();

}  // namespace tessaro
