#include "OptionTable.h"

#include <gtest/gtest.h>

#include <set>

#include "SettingsText.h"

namespace tessaro {
namespace {

// Every option has a name of its own, a short name of its own where it has
// one, help for the usage text and the manual, and a parser unless the
// front end answers it itself; a label only where the page has a control.
TEST(OptionTable, EveryOptionIsNamedOnceAndDescribed) {
  std::set<std::string_view> names;
  std::set<char> shortNames;
  std::size_t index = 0;
  for (const OptionEntry& entry : OptionTable()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_EQ(static_cast<std::size_t>(entry.option), index++) << "the table is in the enumeration's order";
    EXPECT_TRUE(names.insert(entry.name).second);
    if (entry.shortName != 0) {
      EXPECT_TRUE(shortNames.insert(entry.shortName).second);
    }
    EXPECT_FALSE(entry.help.empty());
    EXPECT_FALSE(entry.manual.empty());
    EXPECT_EQ(entry.set == nullptr, entry.option == Option::Help || entry.option == Option::Version);
    EXPECT_FALSE(entry.runs.Empty());
    EXPECT_EQ(&EntryOf(entry.option), &entry);
    EXPECT_EQ(OptionNamed(entry.name), &entry);
  }
  EXPECT_EQ(OptionNamed("bogus"), nullptr);
  EXPECT_EQ(OptionWithShortName('o')->option, Option::OutDir);
  EXPECT_EQ(OptionWithShortName('x'), nullptr);
}

// Which options apply to which runs, and what is said of one that does not:
// the runs the options and inputs leave open decide.
TEST(OptionTable, OptionsApplyToTheirRunsOnly) {
  struct Case {
    const char* name;
    std::set<Option> given;
    RunModes possible;
    std::optional<Problem> kind;
    Option option;
    Option other;
  };
  const RunModes picturesOrMaps = RunMode::Tiles | RunMode::Map;
  const Case cases[] = {
      {"a size anywhere", {Option::Size}, RunModes::All(), std::nullopt, {}, {}},
      {"a format for tiles", {Option::Format}, RunMode::Tiles, std::nullopt, {}, {}},
      {"a format for a tileset", {Option::Format, Option::Tileset}, RunMode::Tileset, Problem::NotWith,
       Option::Format, Option::Tileset},
      {"the imported square in a tileset", {Option::Imported, Option::Tileset}, RunMode::Tileset, Problem::NotWith,
       Option::Imported, Option::Tileset},
      {"terrains without a tileset", {Option::Terrains}, picturesOrMaps, Problem::NeedsOption, Option::Terrains,
       Option::Tileset},
      {"the Tiled form before the inputs are read", {Option::TiledFormat}, picturesOrMaps, std::nullopt, {}, {}},
      {"the Tiled form for tiles", {Option::TiledFormat}, RunMode::Tiles, Problem::NeedsOption, Option::TiledFormat,
       Option::Tileset},
      {"the Tiled form for maps", {Option::TiledFormat}, RunMode::Map, std::nullopt, {}, {}},
      {"a shade without blocks", {Option::Shade}, RunMode::Tiles, Problem::NeedsOption, Option::Shade,
       Option::Blocks},
      {"a shade with blocks", {Option::Shade, Option::Blocks}, RunMode::Tileset, std::nullopt, {}, {}},
      {"blocks for maps", {Option::Blocks}, RunMode::Map, Problem::NotForTiledFiles, Option::Blocks, {}},
      {"a ground for maps", {Option::Ground}, RunMode::Map, Problem::NotForTiledFiles, Option::Ground, {}},
      {"a tileset of maps", {Option::Tileset}, RunMode::Map, Problem::NotForTiledFiles, Option::Tileset, {}},
      {"short pictures and jobs for maps", {Option::AllowShort, Option::Jobs, Option::Quiet}, RunMode::Map,
       std::nullopt, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunRequest request;
    request.given = c.given;
    const std::optional<RunProblem> problem = OptionsProblemFor(request, c.possible);
    ASSERT_EQ(problem.has_value(), c.kind.has_value());
    if (!problem) continue;
    EXPECT_EQ(problem->kind, *c.kind);
    EXPECT_EQ(problem->option, c.option);
    if (problem->kind != Problem::NotForTiledFiles) {
      EXPECT_EQ(problem->other, c.other);
    }
  }
}

bool Everything(const OptionEntry&) { return true; }
bool LabelledOnly(const OptionEntry& entry) { return !entry.label.empty(); }

// Settings as one text read through the same parsers as the command line:
// values into the request, switches on, what was given noted, and the first
// wrong line is the problem.
TEST(OptionTable, SettingsTextIsReadByTheOptionsOwnParsers) {
  const SettingsRead read = ReadSettings("size=16\nground=#3a5f0b\nblocks\nshade=90,40\n\ntileset=kit\nterrains\n"
                                         "tiled-format=json\nslice=8x8+2",
                                         LabelledOnly);
  ASSERT_FALSE(read.problem) << read.problem->value;
  EXPECT_EQ(read.request.settings.side, 16);
  EXPECT_FALSE(read.request.settings.ground.transparent);
  EXPECT_EQ(read.request.settings.ground.colour, 0x3A5F0Bu);
  EXPECT_TRUE(read.request.settings.blocks);
  EXPECT_EQ(read.request.settings.shade.left, 90);
  EXPECT_EQ(read.request.settings.shade.right, 40);
  EXPECT_EQ(read.request.tileset, "kit");
  EXPECT_TRUE(read.request.settings.terrains);
  EXPECT_EQ(read.request.tiledFormat, tiled::Form::Json);
  ASSERT_TRUE(read.request.settings.slice);
  EXPECT_EQ(read.request.settings.slice->spacing, 2u);
  EXPECT_EQ(read.request.given.size(), 8u);
  EXPECT_EQ(SettingsLine(Option::Size, "64") + SettingsLine(Option::Blocks), "size=64\nblocks\n");

  struct Case {
    const char* text;
    Problem kind;
    std::string value;
  };
  const Case mistakes[] = {
      {"size=33", Problem::ValueMustBe, "33"},
      {"size", Problem::UnknownOption, "size"},               // a value option needs its value
      {"blocks=1", Problem::UnknownOption, "blocks=1"},       // a switch takes none
      {"jobs=4", Problem::UnknownOption, "jobs=4"},           // not offered
      {"help", Problem::UnknownOption, "help"},               // answered by the front end alone
      {"tileset=a/b", Problem::NameHasFolder, "a/b"},
      {"size=8\nground=red\nsize=9", Problem::ValueMustBe, "red"},  // the first wrong line
  };
  for (const Case& c : mistakes) {
    SCOPED_TRACE(c.text);
    const SettingsRead wrong = ReadSettings(c.text, LabelledOnly);
    ASSERT_TRUE(wrong.problem);
    EXPECT_EQ(wrong.problem->kind, c.kind);
    EXPECT_EQ(wrong.problem->value, c.value);
  }
  EXPECT_FALSE(ReadSettings("jobs=4\nquiet", Everything).problem);
}

}  // namespace
}  // namespace tessaro
