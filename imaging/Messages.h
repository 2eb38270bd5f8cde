#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Every text a user of any front end can see, in one place: what the window's
// error box shows (before its full stop), what the tool prints, what the page
// reports. A new message is added here, never written inline where it is
// thrown or printed.
namespace tessaro::messages {

// Reading pictures.
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kBitmapImageIsNotValid = "Bitmap image is not valid";
inline constexpr const char* kPngImageIsNotValid = "PNG image is not valid";
inline constexpr const char* kPngImageIsTooWide = "PNG image is wider than 1048576 pixels";
inline constexpr const char* kPngChunksTooLarge = "PNG image has chunks too large to read";
inline constexpr const char* kOutOfMemory = "Out of memory";
// Beyond the window's reading (ReadRules, and formats besides BMP).
inline constexpr const char* kFileIsEmpty = "the file is empty";
inline constexpr const char* kPngDataIsDamaged = "the PNG data is damaged: a checksum does not match";
// "the pixel data ends early: 6000000 of 12000054 bytes": the bytes the file
// has against the bytes its headers say it has.
std::string PixelDataEndsEarly(std::uint64_t present, std::uint64_t declared);
// "the PNG data ends early: at byte 2048, after 17 of 64 rows"; the rows are
// left out where they cannot be counted (before the header, interlaced).
std::string PngDataEndsEarly(std::uint64_t atByte, std::optional<std::uint64_t> rowsRead, std::uint64_t rows);
// "not a BMP or PNG file (it looks like a JPEG picture)".
std::string NotBmpOrPng(const std::string& looksLike);

// Files.
inline constexpr const char* kStreamWriteError = "Stream write error";
std::string CannotOpenFile(const std::string& path);
std::string CannotCreateFile(const std::string& path);
// The tool's output folders.
std::string CannotCreateFolder(const std::string& path);
std::string CannotWriteIntoFolder(const std::string& path);
// Why a path is no file to read, where the system gives no reason.
inline constexpr const char* kNotARegularFile = "Not a regular file";

// The tool's refusal of an input whose tiles would replace other inputs (a
// second run over a folder that holds the first run's tiles).
inline constexpr const char* kTilesWouldOverwriteInputs =
    "its tiles would overwrite inputs; write them elsewhere with -o DIR";

// The tool's summary after a run: "2000 converted, 2 failed".
std::string ConvertedAndFailed(std::uint64_t converted, std::uint64_t failed);

}  // namespace tessaro::messages
