// Writes the files the real-window test needs into a folder:
//   picture.bmp        a 48x40 picture of distinct colours (scaled on import)
//   not-a-picture.bmp  a text file with a picture's extension
//   imported.bmp, rf.bmp, lf.bmp
//                      what the window shows and saves after importing
//                      picture.bmp on a display of the given depth
// Usage: tessaro_window_fixtures FOLDER DISPLAY_DEPTH
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "BmpBuilder.h"
#include "BmpWriter.h"
#include "PictureImport.h"
#include "TileSaving.h"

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

    tessaro::TPicture imported(32, 32), rf(62, 32), lf(62, 32);
    for (tessaro::TPicture* picture : {&imported, &rf, &lf}) picture->SetCreationDepth(depth);
    tessaro::ImportPicture(path("picture.bmp"), imported, rf, lf, {});
    tessaro::SaveTile(imported, path("imported.bmp"));
    tessaro::SaveTile(rf, path("rf.bmp"));
    tessaro::SaveTile(lf, path("lf.bmp"));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
