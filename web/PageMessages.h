#pragma once

// The texts the web page alone shows; the rest it words as the window does
// (WithFullStop) from the libraries' headers.
namespace tessaro::messages {

// The page's options.
inline constexpr const char* kTileSizeOutOfRange = "Tile size must be an even number from 4 to 1024";
inline constexpr const char* kTerrainsNeedTilesetName =
    "Terrains are made in a tileset: type the tileset's name under Tileset name";
// The page's converter itself stopped (memory it could not get, a trap),
// so it could not say why.
inline constexpr const char* kConverterStopped = "The converter stopped unexpectedly";
// Why the page cannot open a file that a chosen map or tileset refers to:
// the browser gives only the files chosen, by name.
inline constexpr const char* kNotAmongChosenFiles = "no chosen file has this name; choose it with the files that use it";

}  // namespace tessaro::messages
