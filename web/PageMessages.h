#pragma once

// The texts the web page alone shows; the rest it words as the window does
// (WithFullStop) from the libraries' headers.
#include <string>

namespace tessaro::messages {

// The page's settings (PageWording words the rest of their problems).
inline constexpr const char* kTerrainsNeedTilesetName =
    "Terrains are made in a tileset: type the tileset's name under Tileset name";
// A setting the page does not offer: a fault of the page's own script.
inline std::string UnknownSetting(const std::string& setting) { return "the page has no setting '" + setting + "'"; }
// The page's converter itself stopped (memory it could not get, a trap),
// so it could not say why.
inline constexpr const char* kConverterStopped = "The converter stopped unexpectedly";
// Why the page cannot open a file that a chosen map or tileset refers to:
// the browser gives only the files chosen, by name.
inline constexpr const char* kNotAmongChosenFiles = "no chosen file has this name; choose it with the files that use it";
// The zips the page packs its downloads into: faults of the page's own,
// which never makes a member past 4 GB or a name past 64 KB.
inline constexpr const char* kZipTooLarge = "a zip was given a member or a name larger than a zip holds";
inline constexpr const char* kZipDeflateRefused = "zlib refused to deflate a member of a zip";

}  // namespace tessaro::messages
