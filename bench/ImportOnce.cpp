// Imports one BMP file with the window's import steps, in a process of its
// own, so that its peak memory can be read with /usr/bin/time -v. A missing
// file is refused like any other ("Cannot open file PATH"). With --make-24bit
// or --make-rle8 SIDE it first writes such a file at the path.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchmarkFiles.h"
#include "ImageError.h"
#include "WindowLikeImport.h"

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
  try {
    tessaro::testing::ImportLikeTheWindow(argv[1]);
    std::printf("imported\n");
  } catch (const tessaro::ImageError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
