#pragma once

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

// Options.
inline constexpr const char* kTileSizeOutOfRange = "Tile size must be an even number from 4 to 1024";

// Files.
inline constexpr const char* kStreamWriteError = "Stream write error";
std::string CannotOpenFile(const std::string& path);
std::string CannotCreateFile(const std::string& path);

}  // namespace tessaro::messages
