#pragma once

#include <filesystem>

namespace tessaro::bench {

// A 24-bit BMP of side x side pixels. The pixel data is a sparse run of the
// file (the file system stores no blocks for it), so that a 768 MB file is
// made in an instant; it reads back as black pixels.
void WriteLarge24BitBmp(const std::filesystem::path& path, int side);

// An RLE8 BMP of side x side pixels: every row runs of 255 pixels of
// changing colours, then end of line.
void WriteRle8Bmp(const std::filesystem::path& path, int side);

}  // namespace tessaro::bench
