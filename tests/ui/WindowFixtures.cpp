// Writes the files the real-window test needs into a folder:
//   picture.bmp        a 48x40 picture of distinct colours (scaled on import)
//   not-a-picture.bmp  a text file with a picture's extension
//   imported.bmp, rf.bmp, lf.bmp
//                      what the window should show and save after importing
//                      picture.bmp on a display of the given depth, made by
//                      the tile maker's stages
// Usage: tessaro_window_fixtures FOLDER DISPLAY_DEPTH
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "BmpBuilder.h"
#include "TileSaving.h"
#include "WindowLikeImport.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER DISPLAY_DEPTH\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    const auto path = [&](const char* name) { return (folder / name).string(); };
    const tessaro::PixelDepth depth = tessaro::DepthForDisplay(std::stoi(argv[2]));

    tessaro::testing::WriteFile(path("picture.bmp"),
                                tessaro::testing::UncompressedBmp(tessaro::testing::DistinctColours(48, 40), 24));
    const std::string text = "This is a text file, not a picture.\n";
    tessaro::testing::WriteFile(path("not-a-picture.bmp"), tessaro::testing::Bytes(text.begin(), text.end()));

    const auto expected = tessaro::testing::ImportLikeTheWindow(path("picture.bmp"), depth);
    tessaro::SaveTile(expected.imported, path("imported.bmp"));
    tessaro::SaveTile(expected.rf, path("rf.bmp"));
    tessaro::SaveTile(expected.lf, path("lf.bmp"));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
