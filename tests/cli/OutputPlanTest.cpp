#include "OutputPlan.h"

#include <gtest/gtest.h>

#include "ToolWording.h"

#include <filesystem>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

ConversionSettings Settings(OutputFormat format, bool imported = false) {
  ConversionSettings settings;
  settings.format = format;
  settings.writeImported = imported;
  return settings;
}

TEST(OutputPlan, NamesTheOutputsBesideTheInputOrInTheOutDir) {
  struct Case {
    std::string input;
    std::optional<std::string> outDir;
    ConversionSettings settings;
    std::vector<fs::path> outputs;
  };
  const Case cases[] = {
      {"grass.bmp", std::nullopt, Settings(OutputFormat::Bmp), {"grass_rf.bmp", "grass_lf.bmp"}},
      {"art/grass.png", std::nullopt, Settings(OutputFormat::Bmp), {"art/grass_rf.bmp", "art/grass_lf.bmp"}},
      {"art/grass.bmp", "tiles", Settings(OutputFormat::Png, true),
       {"tiles/grass_rf.png", "tiles/grass_lf.png", "tiles/grass_imported.png"}},
      {"art/my.grass.bmp", std::nullopt, Settings(OutputFormat::Png), {"art/my.grass_rf.png", "art/my.grass_lf.png"}},
      {"art/noextension", std::nullopt, Settings(OutputFormat::Bmp),
       {"art/noextension_rf.bmp", "art/noextension_lf.bmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const OutputPlan plan = PlanOutputs({c.input}, c.outDir, c.settings);
    ASSERT_TRUE(plan.collisions.empty());
    ASSERT_EQ(plan.inputs.size(), 1u);
    EXPECT_EQ(plan.inputs[0].input, c.input);
    EXPECT_EQ(plan.inputs[0].outputs, c.outputs);
  }
}

TEST(OutputPlan, CollidingInputsAreRefusedAndTheOthersKept) {
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    std::optional<std::string> outDir;
    bool imported;
    std::vector<std::string> refused;  // "input: message"
  };
  const Case cases[] = {
      {"same stem, other extension", {"a/grass.bmp", "a/grass.png", "a/sand.bmp"}, std::nullopt, false,
       {"a/grass.png: same output names as a/grass.bmp"}},
      {"same stem in two folders, one out-dir", {"a/grass.bmp", "b/grass.bmp"}, "out", false,
       {"b/grass.bmp: same output names as a/grass.bmp"}},
      {"same stem in two folders, beside each", {"a/grass.bmp", "b/grass.bmp"}, std::nullopt, false, {}},
      {"the same input twice", {"a/grass.bmp", "a/grass.bmp"}, std::nullopt, false,
       {"a/grass.bmp: same output names as a/grass.bmp"}},
      {"two spellings of one folder", {"a/grass.bmp", "./a/../a/grass.png"}, std::nullopt, false,
       {"./a/../a/grass.png: same output names as a/grass.bmp"}},
      {"an output that is another input", {"a/grass.bmp", "a/grass_rf.bmp"}, std::nullopt, false,
       {"a/grass.bmp: its tiles would overwrite inputs; write them elsewhere with -o DIR"}},
      {"imported name that is another input", {"a/x_imported.bmp", "a/x.bmp"}, std::nullopt, true,
       {"a/x.bmp: its tiles would overwrite inputs; write them elsewhere with -o DIR"}},
      {"imported name only when asked", {"a/x_imported.bmp", "a/x.bmp"}, std::nullopt, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputPlan plan = PlanOutputs(c.inputs, c.outDir, Settings(OutputFormat::Bmp, c.imported));
    std::vector<std::string> refused;
    for (const Collision& collision : plan.collisions) refused.push_back(collision.input + ": " + ToolWords(collision));
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(plan.inputs.size() + plan.collisions.size(), c.inputs.size());
  }
}

}  // namespace
}  // namespace tessaro
