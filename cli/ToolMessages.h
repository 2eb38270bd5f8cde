#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The texts the command-line tool alone shows: its prefix and summary, and
// its output folders. The problems of what it was asked (the options,
// colliding outputs, what would mend a map) are worded from their facts in
// ToolWording; what it shares with the page is in KitMessages.h and the
// libraries' headers below.
namespace tessaro::messages {

// Every line the tool writes to standard error starts with this prefix.
inline constexpr const char* kToolPrefix = "tessaro-floors: ";
inline constexpr const char* kTryHelp = "Try 'tessaro-floors --help' for more information.";
inline constexpr const char* kNothingWasWritten = "nothing was written";
std::string Interrupted(std::size_t converted, std::size_t total);
// With --slice, ", 3 partial cells skipped" follows when any were.
std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells = 0);
// Output folders.
std::string CannotCreateFolder(const std::string& folder, const std::string& reason);
std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason);

// The tool's run of Tiled files.
inline constexpr const char* kPicturesAndTiledFiles =
    "pictures and Tiled maps or tilesets cannot be converted in one run; convert them separately";

}  // namespace tessaro::messages
