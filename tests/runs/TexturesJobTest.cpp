#include "TexturesJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BmpBuilder.h"
#include "ByteSource.h"
#include "ImageError.h"
#include "OptionTable.h"
#include "PngFixture.h"

namespace tessaro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Files held in memory under their names, as a front end without a disk
// gives them.
RunFiles MemoryFiles(const std::map<std::string, Bytes>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return RunFiles{GivenFiles(names), [files](const std::string& name) -> std::unique_ptr<ByteSource> {
                    return std::make_unique<MemorySource>(files.at(name));
                  }};
}

RunRequest TilesetRequest(int side, bool blocks = false) {
  RunRequest request;
  request.settings.side = side;
  request.settings.blocks = blocks;
  request.settings.ground = Ground{true, clWhite};
  request.tileset = "kit";
  return request;
}

const Bytes kGrey = testing::UncompressedBmp(TBitmap(8, 8, 0x808080), 24);
const Bytes kSide = testing::UncompressedBmp(TBitmap(8, 8, 0x203040), 24);

// A run of loose tiles names every file before anything is read, pairs a
// side file with its texture, and refuses an input whose files another
// input already names.
TEST(TexturesJob, PlansLooseTilesWithTheirNamesAndCollisions) {
  RunRequest request;
  request.settings.blocks = true;
  const TexturesJob job(request, RunMode::Tiles, {"stone.bmp", "stone_side.bmp", "moss.bmp", "moss.png"},
                        MemoryFiles({{"stone.bmp", kGrey}, {"stone_side.bmp", kSide}, {"moss.bmp", kGrey},
                                     {"moss.png", kGrey}}));
  ASSERT_EQ(job.Plan().inputs.size(), 2u);
  EXPECT_EQ(job.Plan().inputs[0].input, "stone.bmp");
  EXPECT_EQ(job.Plan().inputs[0].side, "stone_side.bmp");
  EXPECT_EQ(job.Plan().inputs[0].outputs.front(), "stone_rf.bmp");
  EXPECT_EQ(job.Plan().inputs[0].outputs.size(), 6u);  // two floors, two blocks, two walls
  ASSERT_EQ(job.Plan().collisions.size(), 1u);
  EXPECT_EQ(job.Plan().collisions[0].input, "moss.png");
  EXPECT_EQ(job.Plan().collisions[0].kind, CollisionKind::SameNamesAs);
  EXPECT_EQ(job.Plan().collisions[0].other, "moss.bmp");
  EXPECT_FALSE(job.Refusal());
}

// A tileset keeps what its atlas takes of each input: the page gets every
// tile back to show it, the tool only what the tileset does not keep; the
// tileset is made of the inputs that converted, in their order.
TEST(TexturesJob, ATilesetKeepsItsTilesAndHandsBackWhatIsAsked) {
  RunRequest request = TilesetRequest(8);
  request.settings.writeImported = true;  // as the page makes tiles
  request.settings.terrains = true;
  const std::vector<std::string> inputs{"a.bmp", "broken.bmp", "b.bmp"};
  const auto files = MemoryFiles({{"a.bmp", kGrey}, {"broken.bmp", {'B', 'M'}}, {"b.bmp", kSide}});
  TexturesJob page(request, RunMode::Tileset, inputs, files, "", TilesetTiles::AndLooseTiles);
  TexturesJob tool(request, RunMode::Tileset, inputs, files);
  ASSERT_EQ(page.Plan().inputs.size(), 3u);
  for (const std::size_t input : {0u, 2u}) {
    SCOPED_TRACE(input);
    // Loose tiles are made as ever: the imported square, RF and LF; the
    // terrains' tileset keeps its LF floor.
    const InputResult all = page.Convert(input);
    ASSERT_FALSE(all.failure);
    ASSERT_EQ(all.tiles.size(), 3u);
    EXPECT_TRUE(std::any_of(all.tiles.begin(), all.tiles.end(),
                            [](const Tile& tile) { return tile.variant.suffix == kRfFloor.suffix; }));
    // The tool's terrains are their LF floors alone, all kept.
    const InputResult kept = tool.Convert(input);
    ASSERT_FALSE(kept.failure);
    EXPECT_TRUE(kept.tiles.empty());
  }
  for (TexturesJob* job : {&page, &tool}) {
    const InputResult broken = job->Convert(1);
    ASSERT_TRUE(broken.failure);
    EXPECT_EQ(*broken.failure, "Stream read error");  // a header cut short
  }
  // A terrain that failed would renumber the others: no tileset.
  EXPECT_THROW(page.Tileset(), ImageError);

  request.settings.terrains = false;
  TexturesJob floors(request, RunMode::Tileset, inputs, files);
  for (std::size_t input = 0; input < inputs.size(); ++input) floors.Convert(input);
  EXPECT_EQ(floors.Tileset().Names(), (std::vector<std::string>{"kit.png", "kit.tsx", "kit.tmx", "kit_preview.png"}));
  EXPECT_THROW(floors.Tileset(), std::exception);  // made once
}

// Whatever the inputs hold, a tileset that could never fit is refused
// before any is read, and none is made when no input converted.
TEST(TexturesJob, RefusesATilesetThatCannotBeMade) {
  const TexturesJob tooMany(TilesetRequest(1024), RunMode::Tileset, std::vector<std::string>(40, "a.bmp"),
                            MemoryFiles({}));
  ASSERT_TRUE(tooMany.Refusal());
  EXPECT_EQ(tooMany.Refusal()->kind, Problem::About);
  EXPECT_EQ(tooMany.Refusal()->option, Option::Tileset);

  TexturesJob nothing(TilesetRequest(8), RunMode::Tileset, {"x.bmp"}, MemoryFiles({{"x.bmp", {}}}));
  EXPECT_FALSE(nothing.Refusal());
  EXPECT_TRUE(nothing.Convert(0).failure);
  try {
    nothing.Tileset();
    FAIL() << "a tileset of nothing was made";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), "no input converted; no tileset written");
  }
}

}  // namespace
}  // namespace tessaro
