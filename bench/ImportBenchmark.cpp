// Import timings: the window's import steps (read, 32x32 stretch, projection)
// on plain bitmaps, for BMP files from 32x32 to 16384x16384, stored uncompressed at 24 bits and
// as RLE8, and the projection alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "BenchmarkFiles.h"
#include "FloorProjection.h"
#include "WindowLikeImport.h"

namespace {

namespace fs = std::filesystem;

// The benchmark files, made once per run in a temporary folder and removed at exit.
class BenchmarkFolder {
 public:
  BenchmarkFolder() : folder_(fs::temp_directory_path() / "tessaro-benchmarks") { fs::create_directories(folder_); }
  ~BenchmarkFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BenchmarkFolder(const BenchmarkFolder&) = delete;
  BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

  std::string File(const std::string& kind, int side) {
    const fs::path path = folder_ / (kind + "-" + std::to_string(side) + ".bmp");
    if (!fs::exists(path)) {
      if (kind == "rle8") tessaro::bench::WriteRle8Bmp(path, side);
      else tessaro::bench::WriteLarge24BitBmp(path, side);
    }
    return path.string();
  }

 private:
  fs::path folder_;
};

BenchmarkFolder& Folder() {
  static BenchmarkFolder folder;
  return folder;
}

void ImportFile(benchmark::State& state, const std::string& kind) {
  const std::string path = Folder().File(kind, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const tessaro::testing::WindowPictures pictures = tessaro::testing::ImportLikeTheWindow(path);
    benchmark::DoNotOptimize(pictures.rf.Pixel(0, 15));
  }
  state.SetLabel(kind + " " + std::to_string(fs::file_size(path)) + " bytes");
}

void BM_Import24Bit(benchmark::State& state) { ImportFile(state, "bgr24"); }
void BM_ImportRle8(benchmark::State& state) { ImportFile(state, "rle8"); }

void BM_Projection(benchmark::State& state) {
  tessaro::TBitmap imported(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) imported.SetPixel(x, y, static_cast<tessaro::TColor>(x * 8 + y * 2048));
  tessaro::TBitmap rf(62, 32), lf(62, 32);
  tessaro::TCanvas rfCanvas(rf), lfCanvas(lf);
  for (auto _ : state) {
    tessaro::ProjectFloor(imported, rfCanvas, lfCanvas);
    benchmark::DoNotOptimize(rf.Pixel(0, 15));
  }
}

BENCHMARK(BM_Import24Bit)->Arg(32)->Arg(1024)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportRle8)->Arg(32)->Arg(1024)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Projection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
