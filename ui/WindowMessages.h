#pragma once

#include <cstddef>
#include <string>

// The texts the window program alone shows. Its error box words the
// libraries' messages through WithFullStop (ImagingMessages.h).
namespace tessaro::messages {

// The application's title, which also captions its error box.
inline constexpr const char* kApplicationTitle = "Tessaro for Lunmere";
// The window program's command line (`tessaro [FILE]`): a mistake is one
// line after the prefix, then the pointer to --help; an unknown option reads
// as the tool's (UnknownOption, TileMessages.h).
inline constexpr const char* kWindowPrefix = "tessaro: ";
inline constexpr const char* kWindowTryHelp = "Try 'tessaro --help' for more information.";
std::string OnlyOneFile(std::size_t given);

// A broken internal promise of the window (InternalError).
inline constexpr const char* kProjectionBeforeImport = "the tiles were projected before a picture was imported";
// A window's layout names something it does not have: `what` is
// "component", "parent" or "handler".
std::string LayoutHasNo(const std::string& what, const std::string& name);

}  // namespace tessaro::messages
