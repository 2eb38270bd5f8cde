/*
 * Checks which inputs PairSideTextures turns into conversions and which it uses up as the side of
 * another. Both tests run a table of cases, flatten each result to an input and a side, and
 * compare the whole list, so order counts as much as content. The first test looks sides up among
 * real files in a temporary folder; the second passes GivenFiles, so that the chosen names alone
 * count as existing.
 */
#include "SidePairing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BmpBuilder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Which inputs are converted, each with the side texture it takes ("" for
// none), among files that exist: a side file goes with its texture when
// both are given, and only then is it not converted on its own.
TEST(SidePairing, ASideFileGoesWithItsTextureAndOnlyThen) {
  const fs::path folder = testing::MakeTempFolder("tessaro-pairing");
  // The contents are no pictures: pairing goes by names and by what exists, so a placeholder is
  // enough.
  for (const char* name : {"grass.png", "grass_side.png", "grass_side_side.png", "sand.png", "sand_side.bmp",
                           "stone.png", "stone_side.png", "_side.png", "b.png", "b_side.png"})
    testing::WriteFile((folder / name).string(), {0});
  // A folder bearing the name of a side, so that a lookup accepting anything that exists would
  // wrongly pair it with dir.png.
  fs::create_directory(folder / "dir_side.png");
  testing::WriteFile((folder / "dir.png").string(), {0});
  const auto at = [&](const std::string& name) { return (folder / name).string(); };

  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    bool blocks;
    std::vector<std::pair<std::string, std::string>> converted;  // input, side
  };
  // A side that has been taken cannot take one itself: with grass.png given, grass_side.png is
  // used up and grass_side_side.png stands alone, but without grass.png it is a texture and takes
  // that file. The two spellings case expects the side's path as built from the texture's path,
  // not as it was given.
  const Case cases[] = {
      {"without --blocks every input stands alone", {at("grass.png"), at("grass_side.png")}, false,
       {{at("grass.png"), ""}, {at("grass_side.png"), ""}}},
      {"both given", {at("grass_side.png"), at("grass.png")}, true, {{at("grass.png"), at("grass_side.png")}}},
      {"the side beside its texture, not given", {at("grass.png")}, true, {{at("grass.png"), at("grass_side.png")}}},
      {"a side given without its texture is a texture", {at("stone_side.png")}, true, {{at("stone_side.png"), ""}}},
      {"a side of a side, all given", {at("grass.png"), at("grass_side.png"), at("grass_side_side.png")}, true,
       {{at("grass.png"), at("grass_side.png")}, {at("grass_side_side.png"), ""}}},
      {"a texture and its side's side", {at("grass_side.png"), at("grass_side_side.png")}, true,
       {{at("grass_side.png"), at("grass_side_side.png")}}},
      {"another extension is no side", {at("sand.png")}, true, {{at("sand.png"), ""}}},
      {"two spellings of one folder", {at("stone.png"), (folder / "." / "stone_side.png").string()}, true,
       {{at("stone.png"), at("stone_side.png")}}},
      {"a folder is no side", {at("dir.png")}, true, {{at("dir.png"), ""}}},
      {"a name that is only the suffix", {at("_side.png")}, true, {{at("_side.png"), ""}}},
      {"the inputs' order kept", {at("stone.png"), at("b_side.png"), at("b.png")}, true,
       {{at("stone.png"), at("stone_side.png")}, {at("b.png"), at("b_side.png")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> converted;
    for (const PairedInput& paired : PairSideTextures(c.inputs, c.blocks))
      converted.emplace_back(paired.input, paired.side.value_or(""));
    EXPECT_EQ(converted, c.converted);
  }
  // The cases read these files, so the folder goes last; EXPECT above lets a failed case still
  // reach this line.
  fs::remove_all(folder);
}

// Among the files a user chose, nothing else exists: a side is taken only
// when it was chosen too, and the same rules hold otherwise.
TEST(SidePairing, AmongChosenFilesOnlyAChosenSideCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> chosen;
    std::vector<std::pair<std::string, std::string>> converted;  // input, side
  };
  // The names are bare and no files are written, so "the texture alone" gets no side here, while
  // the first test finds one on disk for the same input.
  const Case cases[] = {
      {"texture and side chosen", {"grass_side.png", "grass.png"}, {{"grass.png", "grass_side.png"}}},
      {"the texture alone", {"grass.png"}, {{"grass.png", ""}}},
      {"the side alone is a texture", {"grass_side.png"}, {{"grass_side.png", ""}}},
      {"a side of a side", {"grass.png", "grass_side.png", "grass_side_side.png"},
       {{"grass.png", "grass_side.png"}, {"grass_side_side.png", ""}}},
      {"another extension is no side", {"sand.png", "sand_side.bmp"}, {{"sand.png", ""}, {"sand_side.bmp", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> converted;
    for (const PairedInput& paired : PairSideTextures(c.chosen, true, GivenFiles(c.chosen)))
      converted.emplace_back(paired.input, paired.side.value_or(""));
    EXPECT_EQ(converted, c.converted);
  }
}

}  // namespace
}  // namespace tessaro
