#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The texts the command-line tool alone shows: its prefix and summary, its
// usage errors, and what it refuses before it writes anything. What it
// shares with the page is in KitMessages.h and the libraries' headers below.
namespace tessaro::messages {

// Every line the tool writes to standard error starts with this prefix.
inline constexpr const char* kToolPrefix = "tessaro-floors: ";
inline constexpr const char* kTryHelp = "Try 'tessaro-floors --help' for more information.";
inline constexpr const char* kNothingWasWritten = "nothing was written";
std::string Interrupted(std::size_t converted, std::size_t total);
// With --slice, ", 3 partial cells skipped" follows when any were.
std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells = 0);
// Usage errors.
inline constexpr const char* kNoInputFiles = "no input files";
inline constexpr const char* kTiledFormatNeedsTileset = "--tiled-format needs --tileset";
inline constexpr const char* kFormatNotForTileset = "--format does not apply to --tileset, whose atlas is PNG";
inline constexpr const char* kImportedNotForTileset = "--imported does not apply to --tileset";
inline constexpr const char* kTerrainsNeedTileset = "--terrains needs --tileset";
inline constexpr const char* kOutDirNeedsFolder = "--out-dir needs a folder";
std::string OptionNeedsValue(const std::string& option);
// `names`: the accepted names as the formats' table lists them ("bmp or png").
std::string FormatMustBe(const std::string& names, const std::string& value);
std::string TransparentNeedsFormat(const std::string& names);
std::string GroundMustBe(const std::string& value);
std::string SizeMustBe(const std::string& value);
std::string JobsMustBe(const std::string& value);
inline constexpr const char* kShadeNeedsBlocks = "--shade needs --blocks";
// Inputs refused before anything is written.
// A second run over a folder that holds the first run's tiles meets this.
inline constexpr const char* kTilesWouldOverwriteInputs =
    "its tiles would overwrite inputs; write them elsewhere with -o DIR";
std::string TilesetFileWouldOverwrite(const std::string& file);

// Output folders.
std::string CannotCreateFolder(const std::string& folder, const std::string& reason);
std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason);

// The tool's run of Tiled files.
std::string FilesWouldReplaceInput(const std::string& file);
std::string NotForTiledFiles(const std::string& option);
inline constexpr const char* kPicturesAndTiledFiles =
    "pictures and Tiled maps or tilesets cannot be converted in one run; convert them separately";

}  // namespace tessaro::messages
