#pragma once

#include <exception>
#include <string>

namespace tessaro {

// The text a user sees for an error that ended an operation, in every front
// end (the window's box adds its full stop; the tool prints it after the
// input's name). Only our own exceptions show their own text: another
// library's words are meant for its programmers, and may be in any language
// or hold anything at all.
//   ImageError and InternalError: their own text;
//   running out of memory: "Out of memory";
//   any other logic error (a standard library's own broken precondition):
//     an internal error;
//   a file system failure: "File system error";
//   any other failure the system reported: "System error";
//   anything else: "Unknown error".
std::string UserMessageOf(const std::exception& error);

// The same followed by the system's reason where there is one ("Cannot open
// file x.bmp: No such file or directory"): the reason an ImageError carries,
// or the system's words for a system failure's error code. The command-line
// tool prints it; the window shows the message alone.
std::string UserMessageWithReasonOf(const std::exception& error);

// The same for the exception being handled; call it only inside a catch.
std::string UserMessageOfCurrentException();

}  // namespace tessaro
