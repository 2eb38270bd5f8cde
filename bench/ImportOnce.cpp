// Imports one BMP file as the window does, in a process of its own, so that
// its peak memory can be read with /usr/bin/time -v. With --make-24bit or
// --make-rle8 SIDE it first writes such a file at the path.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchmarkFiles.h"
#include "ImageError.h"
#include "PictureImport.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--make-24bit") {
    tessaro::bench::WriteLarge24BitBmp(argv[3], std::atoi(argv[2]));
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--make-rle8") {
    tessaro::bench::WriteRle8Bmp(argv[3], std::atoi(argv[2]));
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessaro_import_once FILE | --make-24bit|--make-rle8 SIDE FILE\n");
    return 2;
  }
  tessaro::TPicture imported(32, 32), rf(62, 32), lf(62, 32);
  try {
    const auto outcome = tessaro::ImportPicture(argv[1], imported, rf, lf, nullptr);
    std::printf("%s\n", outcome == tessaro::ImportOutcome::Imported ? "imported" : "no such file");
  } catch (const tessaro::ImageError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
