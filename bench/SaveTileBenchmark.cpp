// The window's save of one tile, end to end: encoded, staged, flushed to the
// disk and renamed into place, as a new file and over the file it replaces.
// Measured on the temporary folder's file system, so its figures are those
// of that disk.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "Bitmap.h"
#include "TileSaving.h"

namespace {

namespace fs = std::filesystem;

class SaveFolder {
 public:
  SaveFolder() : folder_(fs::temp_directory_path() / "tessaro-save-benchmark") { fs::create_directories(folder_); }
  ~SaveFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

tessaro::TBitmap ATile() { return tessaro::TBitmap(62, 32, 0x3A5F0B); }

void BM_SaveNewTile(benchmark::State& state) {
  const SaveFolder folder;
  const tessaro::TBitmap tile = ATile();
  const std::string path = folder.File("new_rf.bmp");
  for (auto _ : state) {
    tessaro::SaveTile(tile, path);
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
  }
}

void BM_SaveOverTile(benchmark::State& state) {
  const SaveFolder folder;
  const tessaro::TBitmap tile = ATile();
  const std::string path = folder.File("old_rf.bmp");
  tessaro::SaveTile(tile, path);
  for (auto _ : state) tessaro::SaveTile(tile, path);
}

BENCHMARK(BM_SaveNewTile)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOverTile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
