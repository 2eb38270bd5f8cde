// The page's work for a kit of small textures, natively: each file's tiles
// shown and offered in every format, and the tileset of them all. The page
// runs the same code in WebAssembly, a small factor slower.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "BmpWriter.h"
#include "PageKit.h"
#include "SettingsText.h"
#include "TexturesJob.h"

namespace tessaro {
namespace {

// `count` distinct 32x32 BMP files.
std::vector<std::vector<std::uint8_t>> Textures(int count) {
  std::vector<std::vector<std::uint8_t>> files;
  for (int number = 0; number < count; ++number) {
    TBitmap picture(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        picture.SetPixel(x, y, static_cast<TColor>((x * 7 + number * 131) << 16 | (y * 5 + number) << 8 | (x ^ y)));
    files.push_back(EncodeBmp(picture));
  }
  return files;
}

void RunKit(benchmark::State& state, bool tileset) {
  const auto files = Textures(static_cast<int>(state.range(0)));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < files.size(); ++i) names.push_back("t" + std::to_string(i) + ".bmp");
  const std::string settings = std::string("size=32\nground=white\nblocks\n") + (tileset ? "tileset=kit\n" : "");
  const SourceOpener open = [&files](std::size_t index) { return std::make_unique<MemorySource>(files[index]); };
  for (auto _ : state) {
    PageKit kit(settings, names, open);
    // As the worker does it: with a tileset, the tileset comes before each
    // file's own files.
    for (std::size_t input = 0; input < kit.Inputs().size(); ++input) {
      benchmark::DoNotOptimize(kit.Convert(input));
      if (!tileset) benchmark::DoNotOptimize(kit.Files(input));
    }
    if (tileset) {
      benchmark::DoNotOptimize(kit.Tileset());
      for (std::size_t input = 0; input < kit.Inputs().size(); ++input) benchmark::DoNotOptimize(kit.Files(input));
    }
  }
}

// The tileset's steps one by one, the others untimed: each input converted
// (read, its tiles made and shown), the tileset's four files, and each
// input's files in every format.
enum class Step { Convert, Tileset, Files };

void RunTilesetStep(benchmark::State& state, Step step) {
  const auto files = Textures(static_cast<int>(state.range(0)));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < files.size(); ++i) names.push_back("t" + std::to_string(i) + ".bmp");
  const SourceOpener open = [&files](std::size_t index) { return std::make_unique<MemorySource>(files[index]); };
  const auto timedIf = [&state](bool timed, auto&& work) {
    if (!timed) state.PauseTiming();
    work();
    if (!timed) state.ResumeTiming();
  };
  for (auto _ : state) {
    state.PauseTiming();
    PageKit kit("size=32\nground=white\nblocks\ntileset=kit\n", names, open);
    state.ResumeTiming();
    timedIf(step == Step::Convert, [&] {
      for (std::size_t input = 0; input < kit.Inputs().size(); ++input) benchmark::DoNotOptimize(kit.Convert(input));
    });
    timedIf(step == Step::Tileset, [&] { benchmark::DoNotOptimize(kit.Tileset()); });
    timedIf(step == Step::Files, [&] {
      for (std::size_t input = 0; input < kit.Inputs().size(); ++input) benchmark::DoNotOptimize(kit.Files(input));
    });
  }
}

void BM_PageKitLooseFiles(benchmark::State& state) { RunKit(state, false); }
void BM_PageKitWithTileset(benchmark::State& state) { RunKit(state, true); }
BENCHMARK(BM_PageKitLooseFiles)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageKitWithTileset)->Arg(256)->Unit(benchmark::kMillisecond);
void BM_PageKitTilesetConvert(benchmark::State& state) { RunTilesetStep(state, Step::Convert); }
void BM_PageKitTilesetFiles(benchmark::State& state) { RunTilesetStep(state, Step::Tileset); }
void BM_PageKitTilesetInputFiles(benchmark::State& state) { RunTilesetStep(state, Step::Files); }
BENCHMARK(BM_PageKitTilesetConvert)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageKitTilesetFiles)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageKitTilesetInputFiles)->Arg(256)->Unit(benchmark::kMillisecond);

// Each of a tileset's four files written alone (atlas, tileset, sample map,
// preview), of 256 textures with blocks on a transparent ground.
void BM_TilesetFile(benchmark::State& state) {
  const auto files = Textures(256);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < files.size(); ++i) names.push_back("t" + std::to_string(i) + ".bmp");
  const SettingsRead read =
      ReadSettings("size=32\nground=transparent\nblocks\ntileset=kit\n", [](const OptionEntry&) { return true; });
  RunFiles chosen{GivenFiles(names), [&](const std::string& name) {
                    const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
                    return std::unique_ptr<ByteSource>(std::make_unique<MemorySource>(files[at]));
                  }};
  TexturesJob job(read.request, RunMode::Tileset, names, chosen, "", TilesetTiles::Only);
  for (std::size_t input = 0; input < job.Plan().inputs.size(); ++input) benchmark::DoNotOptimize(job.Convert(input));
  const TilesetFile file = job.Tileset().Files().at(static_cast<std::size_t>(state.range(0) % 4));
  const bool paintOnly = state.range(0) >= 4;
  for (auto _ : state) {
    if (paintOnly) {
      const PngPicture picture = file.picture();
      std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * 4);
      for (int y = 0; y < picture.height; ++y) picture.paint(y, row);
      benchmark::DoNotOptimize(row.data());
      continue;
    }
    std::ostringstream out;
    file.write(out);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetLabel(file.name + (paintOnly ? ", painted only" : ""));
}
// 0 to 3: each file written; 4 and 7: the atlas's and the preview's rows
// painted alone.
BENCHMARK(BM_TilesetFile)->DenseRange(0, 4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro
