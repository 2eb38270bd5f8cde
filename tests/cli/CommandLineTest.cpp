/*
 * Hands lists of arguments to ParseCommandLine and checks the CommandLine that comes back: its
 * action, the fields the options fill, and the error text when the action is UsageError. The
 * larger tests walk tables of rows, parse each row afresh and put its arguments in the trace, so a
 * failure names its row. Other tests hold the usage text and the manual page against the tables of
 * options and formats, so an entry added there is checked without a new row here. Error texts are
 * compared whole, which makes their wording part of what is tested.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include "ManualPage.h"
#include "OutputFormats.h"
#include "TiledForms.h"

namespace tessaro {
namespace {

using Action = CommandLine::Action;
using Arguments = std::vector<std::string>;

// Pins the value each of these fields has when no option touches it. The rows of the later tables
// name only the fields they are about, so a changed default shows here first.
TEST(CommandLine, DefaultsWhenOnlyInputsAreGiven) {
  const CommandLine line = ParseCommandLine({"a.bmp", "b.png"});
  ASSERT_EQ(line.action, Action::Convert);
  EXPECT_EQ(line.inputs, (Arguments{"a.bmp", "b.png"}));
  EXPECT_EQ(line.settings.side, 32);
  EXPECT_EQ(line.settings.format, OutputFormat::Bmp);
  EXPECT_FALSE(line.settings.ground.transparent);
  EXPECT_EQ(line.settings.ground.colour, clWhite);
  EXPECT_FALSE(line.settings.allowShort);
  EXPECT_FALSE(line.settings.writeImported);
  EXPECT_FALSE(line.settings.blocks);
  // The shade is filled in although blocks are off, so a later --blocks without --shade finds 80
  // and 60 ready. The usage text states the same pair as its default.
  EXPECT_EQ(line.settings.shade.left, 80);
  EXPECT_EQ(line.settings.shade.right, 60);
  EXPECT_FALSE(line.outDir.has_value());
  // Zero cannot be asked for, since -j takes 1 to 256 and refuses 0. It therefore tells that no
  // number of jobs was given.
  EXPECT_EQ(line.jobs, 0u);
  EXPECT_FALSE(line.quiet);
}

// Each spelling of each option lands in the right field.
TEST(CommandLine, EverySpellingOfEveryOption) {
  // One command line and a predicate on its result. The predicate looks only at the fields the row
  // is about, so rows stay short and do not repeat the defaults.
  struct Case {
    Arguments arguments;
    std::function<bool(const CommandLine&)> holds;
  };
  // Besides the spellings, the rows fix some rules of reading. The last use of a repeated option
  // wins, so --size 8 --size 16 gives 16. A leading zero is still decimal, so 100,07 gives 7 on
  // the right. A lone "-" is an input, and after "--" even -q and --size are inputs. Options that
  // depend on each other may come in either order: --ground transparent may stand before the
  // --format png it needs, and --shade before --blocks.
  const Case cases[] = {
      {{"-o", "out", "x"}, [](auto& l) { return l.outDir == "out"; }},
      {{"-oout", "x"}, [](auto& l) { return l.outDir == "out"; }},
      {{"--out-dir", "out", "x"}, [](auto& l) { return l.outDir == "out"; }},
      {{"--out-dir=out", "x"}, [](auto& l) { return l.outDir == "out"; }},
      {{"--format", "png", "x"}, [](auto& l) { return l.settings.format == OutputFormat::Png; }},
      {{"--format=bmp", "x"}, [](auto& l) { return l.settings.format == OutputFormat::Bmp; }},
      {{"--ground", "transparent", "--format", "png", "x"}, [](auto& l) { return l.settings.ground.transparent; }},
      {{"--ground=a0B1c2", "x"}, [](auto& l) { return !l.settings.ground.transparent && l.settings.ground.colour == 0xA0B1C2; }},
      {{"--ground", "white", "x"}, [](auto& l) { return l.settings.ground.colour == clWhite; }},
      // As people type them: a leading '#', hex digits and names in any case.
      {{"--ground", "#3A5F0B", "x"}, [](auto& l) { return !l.settings.ground.transparent && l.settings.ground.colour == 0x3A5F0B; }},
      {{"--ground=#3a5f0b", "x"}, [](auto& l) { return l.settings.ground.colour == 0x3A5F0B; }},
      {{"--ground", "White", "x"}, [](auto& l) { return !l.settings.ground.transparent && l.settings.ground.colour == clWhite; }},
      {{"--format", "PNG", "--ground", "Transparent", "x"}, [](auto& l) { return l.settings.format == OutputFormat::Png && l.settings.ground.transparent; }},
      {{"--format=Bmp", "x"}, [](auto& l) { return l.settings.format == OutputFormat::Bmp; }},
      {{"--allow-short", "x"}, [](auto& l) { return l.settings.allowShort; }},
      {{"--size", "4", "x"}, [](auto& l) { return l.settings.side == 4; }},
      {{"--size=1024", "x"}, [](auto& l) { return l.settings.side == 1024; }},
      {{"--imported", "x"}, [](auto& l) { return l.settings.writeImported; }},
      {{"--blocks", "x"}, [](auto& l) { return l.settings.blocks && l.settings.shade.left == 80; }},
      {{"--blocks", "--shade", "0,100", "x"}, [](auto& l) { return l.settings.shade.left == 0 && l.settings.shade.right == 100; }},
      {{"--shade=100,07", "--blocks", "x"}, [](auto& l) { return l.settings.shade.left == 100 && l.settings.shade.right == 7; }},
      {{"-j", "3", "x"}, [](auto& l) { return l.jobs == 3u; }},
      {{"-j7", "x"}, [](auto& l) { return l.jobs == 7u; }},
      {{"--jobs=256", "x"}, [](auto& l) { return l.jobs == 256u; }},
      {{"-q", "x"}, [](auto& l) { return l.quiet; }},
      {{"--quiet", "x"}, [](auto& l) { return l.quiet; }},
      {{"--size", "8", "--size", "16", "x"}, [](auto& l) { return l.settings.side == 16; }},
      {{"x", "--", "-q", "--size"}, [](auto& l) { return !l.quiet && l.inputs == Arguments{"x", "-q", "--size"}; }},
      {{"-", "x"}, [](auto& l) { return l.inputs == Arguments{"-", "x"}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    // A refused line ends the test here with the parser's own reason, before the predicate reads
    // settings that a failed parse need not have filled.
    ASSERT_EQ(line.action, Action::Convert) << line.Error();
    EXPECT_TRUE(c.holds(line));
  }
}

// Each row makes one mistake and expects the exact reason. Values are quoted in the message as
// they were typed, so an empty one shows as ''.
TEST(CommandLine, MistakesAreUsageErrorsWithTheirReason) {
  struct Case {
    Arguments arguments;
    std::string error;
  };
  // Rows sit just outside each limit: for --size, 2 and 1026 are the nearest even numbers beyond 4
  // and 1024, and 33 is in range but odd. Some colours have a length that looks right: "+12345"
  // has six characters but a sign among them, and "##12345" still has six once one '#' is taken
  // off. The shade 4294967376 is 2^32 + 80 and would pass as 80 if it wrapped. A missing value is
  // reported under the spelling used, as in "-o needs a value", but a bad number after -j is
  // reported under --jobs.
  const Case cases[] = {
      {{}, "no input files"},
      {{"-q"}, "no input files"},
      {{"--bogus", "x"}, "unknown option '--bogus'"},
      {{"-x", "x"}, "unknown option '-x'"},
      {{"x", "-o"}, "-o needs a value"},
      {{"x", "--size"}, "--size needs a value"},
      {{"--out-dir=", "x"}, "--out-dir needs a folder"},
      {{"--format", "gif", "x"}, "--format must be bmp or png, not 'gif'"},
      {{"--ground", "red", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not 'red'"},
      {{"--ground", "12345", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '12345'"},
      {{"--ground", "12345g", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '12345g'"},
      {{"--ground", "##12345", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '##12345'"},
      {{"--ground", "#12345", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '#12345'"},
      {{"--ground", "+12345", "x"}, "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '+12345'"},
      {{"--ground", "transparent", "x"}, "--ground transparent needs --format png"},
      {{"--size", "2", "x"}, "--size must be an even number from 4 to 1024, not '2'"},
      {{"--size", "33", "x"}, "--size must be an even number from 4 to 1024, not '33'"},
      {{"--size", "1026", "x"}, "--size must be an even number from 4 to 1024, not '1026'"},
      {{"--size", "32px", "x"}, "--size must be an even number from 4 to 1024, not '32px'"},
      {{"--size", "99999999999999999999", "x"}, "--size must be an even number from 4 to 1024, not '99999999999999999999'"},
      // Beyond int: 2^32 + 32 and -2^32 + 32 would read as 32 if wrapped.
      {{"--size", "4294967328", "x"}, "--size must be an even number from 4 to 1024, not '4294967328'"},
      {{"--size", "-4294967264", "x"}, "--size must be an even number from 4 to 1024, not '-4294967264'"},
      {{"--size", "2147483648", "x"}, "--size must be an even number from 4 to 1024, not '2147483648'"},
      {{"--size", "-32", "x"}, "--size must be an even number from 4 to 1024, not '-32'"},
      {{"-j", "0", "x"}, "--jobs must be a number from 1 to 256, not '0'"},
      {{"-j", "-2", "x"}, "--jobs must be a number from 1 to 256, not '-2'"},
      {{"--jobs", "257", "x"}, "--jobs must be a number from 1 to 256, not '257'"},
      {{"--blocks", "--shade", "101,50", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '101,50'"},
      {{"--blocks", "--shade", "80", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '80'"},
      {{"--blocks", "--shade", "a,b", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not 'a,b'"},
      {{"--blocks", "--shade", "80,", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '80,'"},
      {{"--blocks", "--shade", ",60", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not ',60'"},
      {{"--blocks", "--shade", "80,60,40", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '80,60,40'"},
      {{"--blocks", "--shade", "-1,50", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '-1,50'"},
      {{"--blocks", "--shade", "80, 60", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '80, 60'"},
      {{"--blocks", "--shade", "4294967376,60", "x"}, "--shade must be two percentages from 0 to 100, LEFT,RIGHT, not '4294967376,60'"},
      {{"--blocks", "x", "--shade"}, "--shade needs a value"},
      {{"--shade", "80,60", "x"}, "--shade needs --blocks"},
      {{"--stand", "Props,,Crowns", "x"}, "--stand must be names of layers separated by commas, not 'Props,,Crowns'"},
      {{"--stand", ",", "x"}, "--stand must be names of layers separated by commas, not ','"},
      {{"--stand=", "x"}, "--stand must be names of layers separated by commas, not ''"},
      {{"--stand", "Props", "--tileset", "t", "x"}, "--stand applies only to Tiled maps, not to pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    // Neither check ends the loop, so one run shows every row whose action or wording has changed.
    EXPECT_EQ(line.action, Action::UsageError);
    EXPECT_EQ(line.Error(), c.error);
  }
}

// The layers to stand add up over the option's uses, each name once, and
// may hold anything but a comma.
TEST(CommandLine, StandingLayersAddUp) {
  // "Crowns" is named in both uses and kept once, at its first place. The result follows the order
  // of first mention, not the alphabet, and the spaces and '&' in the last name come through
  // unchanged.
  const CommandLine line = ParseCommandLine({"--stand", "Props,Crowns", "--stand=Crowns,Trees & rocks", "map.tmx"});
  EXPECT_EQ(line.action, Action::Convert);
  EXPECT_EQ(line.standing, (std::vector<std::string>{"Props", "Crowns", "Trees & rocks"}));
}

// A tileset is named without a folder, takes its form from the table, and
// lays its tiles on a clear ground unless another is asked for.
TEST(CommandLine, TilesetOptions) {
  // The four fields after the arguments are the whole expectation of a row. An empty tileset means
  // that the option was not given.
  struct Case {
    Arguments arguments;
    std::optional<std::string> tileset;
    tiled::Form format;
    bool transparent;
    TColor colour;
  };
  // The clear ground is a default, not something --tileset forces: --ground 3A5F0B keeps its
  // colour even when it comes before --tileset. Asking for a transparent ground needs no --format
  // png here, unlike for pictures. Where the ground is clear, the colour still reads clWhite.
  const Case cases[] = {
      {{"--tileset", "floors", "x"}, "floors", tiled::Form::Xml, true, clWhite},
      {{"--tileset=my floors", "x"}, "my floors", tiled::Form::Xml, true, clWhite},
      {{"--tileset", "f", "--tiled-format", "json", "x"}, "f", tiled::Form::Json, true, clWhite},
      {{"--tiled-format=xml", "--tileset", "f", "x"}, "f", tiled::Form::Xml, true, clWhite},
      {{"--tileset", "f", "--ground", "white", "x"}, "f", tiled::Form::Xml, false, clWhite},
      {{"--ground", "3A5F0B", "--tileset", "f", "x"}, "f", tiled::Form::Xml, false, 0x3A5F0B},
      {{"--tileset", "f", "--ground", "transparent", "x"}, "f", tiled::Form::Xml, true, clWhite},
      {{"x"}, std::nullopt, tiled::Form::Xml, false, clWhite},
      // Without --tileset it is for inputs that are Tiled files, which only
      // their content tells when the run starts.
      {{"--tiled-format", "json", "x"}, std::nullopt, tiled::Form::Json, false, clWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine line = ParseCommandLine(c.arguments);
    ASSERT_EQ(line.action, Action::Convert) << line.Error();
    EXPECT_EQ(line.tileset, c.tileset);
    EXPECT_EQ(line.tiledFormat, c.format);
    EXPECT_EQ(line.settings.ground.transparent, c.transparent);
    EXPECT_EQ(line.settings.ground.colour, c.colour);
    // Given tells an option that was typed from a default of the same value: "--tileset f" alone
    // has the form Xml, yet Given is false. The expectation is worked out from the row. A json row
    // must have named the option, and an xml row counts only if "--tiled-format=xml" is its first
    // argument, so a new row that spells it elsewhere needs this line changed.
    EXPECT_EQ(line.Given(Option::TiledFormat), c.format == tiled::Form::Json || c.arguments[0] == "--tiled-format=xml");
  }

  // ".." holds no slash but still names a folder, so it is refused like "tiles/floors". --format
  // is refused even with png, the form the atlas has anyway. In the last row "f" is taken as the
  // tileset's name, which leaves no input.
  const std::pair<Arguments, std::string> mistakes[] = {
      {{"--tileset", "tiles/floors", "x"}, "--tileset needs a name without a folder (give the folder with -o), not 'tiles/floors'"},
      {{"--tileset=", "x"}, "--tileset needs a name without a folder (give the folder with -o), not ''"},
      {{"--tileset", "..", "x"}, "--tileset needs a name without a folder (give the folder with -o), not '..'"},
      {{"--tileset", "f", "--tiled-format", "yaml", "x"}, "--tiled-format must be xml or json, not 'yaml'"},
      {{"--tileset", "f", "--format", "png", "x"}, "--format does not apply to --tileset, whose atlas is PNG"},
      {{"--tileset", "f", "--imported", "x"}, "--imported does not apply to --tileset"},
      {{"--tileset", "f"}, "no input files"},
  };
  for (const auto& [arguments, error] : mistakes) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, Action::UsageError);
    EXPECT_EQ(line.Error(), error);
  }
}

// Each input a terrain, named after its file's stem: two at least, no two of
// one name, and only into a tileset.
TEST(CommandLine, TerrainsOption) {
  const CommandLine line = ParseCommandLine({"--tileset", "land", "--terrains", "grass.png", "sand.bmp", "water.png"});
  ASSERT_EQ(line.action, Action::Convert) << line.Error();
  EXPECT_TRUE(line.settings.terrains);
  // No --ground was given, so the clear ground comes from --tileset, as it does without
  // --terrains.
  EXPECT_TRUE(line.settings.ground.transparent);
  EXPECT_EQ(line.inputs, (Arguments{"grass.png", "sand.bmp", "water.png"}));
  EXPECT_FALSE(ParseCommandLine({"--tileset", "land", "a.png"}).settings.terrains);

  // The clash is found by stem alone: a/grass.png and b/grass.bmp differ in folder and extension,
  // and another input stands between them, yet both would be the terrain "grass".
  const std::pair<Arguments, std::string> mistakes[] = {
      {{"--terrains", "grass.png", "sand.png"}, "--terrains needs --tileset"},
      {{"--tileset", "land", "--terrains", "grass.png"}, "--terrains needs two inputs or more, one for each terrain"},
      {{"--tileset", "land", "--terrains", "a/grass.png", "sand.png", "b/grass.bmp"},
       "--terrains: two inputs are named 'grass'; each terrain is named after its file and needs a name of its own"},
      {{"--tileset", "land", "--terrains", "--slice", "8x8", "grass.png", "sand.png"},
       "--slice does not apply to --terrains"},
  };
  for (const auto& [arguments, error] : mistakes) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CommandLine mistaken = ParseCommandLine(arguments);
    EXPECT_EQ(mistaken.action, Action::UsageError);
    EXPECT_EQ(mistaken.Error(), error);
  }
}

// The option's values, its error and the usage text follow the table: every
// format there is taken by its name and named in the usage.
TEST(CommandLine, FormatOptionsFollowTheirTables) {
  const std::string usage = UsageText();
  // The space after the names closes the list, so the usage cannot go on with a name the table
  // lacks.
  EXPECT_NE(usage.find("--format " + OutputFormatNames("|") + " "), std::string::npos) << usage;
  // The check above takes its names from the table itself and would pass for any content. This
  // literal fixes the names and their order.
  EXPECT_EQ(OutputFormatNames("|"), "bmp|png");
  for (const OutputFormat format : AllOutputFormats()) {
    const std::string name(EntryOf(format).name);
    SCOPED_TRACE(name);
    const CommandLine line = ParseCommandLine({"--format", name, "x"});
    ASSERT_EQ(line.action, Action::Convert);
    EXPECT_EQ(line.settings.format, format);
    const CommandLine transparent = ParseCommandLine({"--format", name, "--ground", "transparent", "x"});
    // Whether a format may have a transparent ground is read from its table entry, so the two
    // sides must agree: accepted where the entry keeps transparency, a usage error where it does
    // not.
    EXPECT_EQ(transparent.action == Action::Convert, EntryOf(format).keepsTransparency) << transparent.Error();
  }
  EXPECT_EQ(tiled::FormNames("|"), "xml|json");
  EXPECT_NE(usage.find("--tiled-format " + tiled::FormNames("|")), std::string::npos) << usage;
  for (const tiled::Form format : tiled::AllForms()) {
    const tiled::FormEntry& entry = tiled::EntryOf(format);
    SCOPED_TRACE(std::string(entry.name));
    // Looking a form up by its name must lead back to the same form, so no two entries can share a
    // name.
    EXPECT_EQ(tiled::FormNamed(entry.name), format);
    // Looks for the form's name followed by its tileset and map extensions in brackets, each with
    // a dot, which ties the usage to all three fields of the entry.
    EXPECT_NE(usage.find(std::string(entry.name) + " (." + std::string(entry.tilesetExtension) + ", ." +
                         std::string(entry.mapExtension) + ")"),
              std::string::npos);
  }
}

// --help gives the range of every option that takes a number, and the
// spellings the parser takes.
TEST(CommandLine, UsageStatesEveryRange) {
  const std::string usage = UsageText();
  // These are literal pieces of the text, so the padding after "--jobs N" counts too. The ranges
  // repeat those in the parser's error messages; a changed limit has to be changed in both.
  for (const char* text : {"-j, --jobs N           files converted at once, from 1 to 256;",
                           "an even number from 4 to 1024;", "white|transparent|RRGGBB|#RRGGBB", "in either case",
                           "--allow-short", "--shade LEFT,RIGHT", "from 0 to 100 each; default 80,60"})
    EXPECT_NE(usage.find(text), std::string::npos) << text << "\n" << usage;
}

// A request for help or the version is honoured whether the mistake stands before or after it. In
// the third row --size 3 is already wrong when --help is reached, so a mistake may not settle the
// action before the rest has been looked at. Nor is the lack of inputs an error here.
TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
  const std::pair<Arguments, Action> cases[] = {
      {{"-h"}, Action::Help},
      {{"--help", "--bogus"}, Action::Help},
      {{"--size", "3", "x", "--help"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"--format", "gif", "--version"}, Action::Version},
  };
  for (const auto& [arguments, action] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    EXPECT_EQ(ParseCommandLine(arguments).action, action);
  }
  // After "--" it is a file name like any other.
  EXPECT_EQ(ParseCommandLine({"--", "--help"}).inputs, Arguments{"--help"});
}

// The usage text and the manual page list the same options, each once, in
// the table's order, and the manual's list takes the page's placeholder.
TEST(CommandLine, UsageAndManualListEveryOptionOfTheTable) {
  const std::string usage = UsageText();
  const std::string manual = ManualOptions();
  // Both positions only move forward. Each search starts after the option found last, so an option
  // listed out of the table's order is not found and the test fails.
  std::size_t usageAt = 0;
  std::size_t manualAt = 0;
  for (const OptionEntry& entry : OptionTable()) {
    const std::string name = "--" + std::string(entry.name);
    SCOPED_TRACE(name);
    std::string roffName;
    // The manual is roff source, where a hyphen meant as a minus sign is written "\-". So
    // --out-dir is sought there as \-\-out\-dir.
    for (const char c : name) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
    // For an option that takes a value, the usage must show the name and the value's placeholder
    // together, one space apart.
    const std::size_t inUsage = usage.find(name + (TakesValue(entry) ? " " + entry.value : ""), usageAt);
    const std::size_t inManual = manual.find(roffName, manualAt);
    // The test has to end here when a name is missing: npos plus the length of the name would wrap
    // round to a small number, and the next search would begin near the start again.
    ASSERT_NE(inUsage, std::string::npos);
    ASSERT_NE(inManual, std::string::npos);
    usageAt = inUsage + name.size();
    manualAt = inManual + roffName.size();
  }
  // The placeholder's line goes as a whole, its newline included: the expected page has ".PP"
  // straight after the list, with no empty line between.
  const std::string page = ManualPage(".TH X 1\n.SH OPTIONS\n@OPTIONS@\n.PP\nEnd.\n");
  EXPECT_EQ(page, ".TH X 1\n.SH OPTIONS\n" + manual + ".PP\nEnd.\n");
  // Two entries in full, one of each shape. With a short form and a value, .BR alternates bold and
  // roman, so the names are bold, the comma is roman and DIR is set in italics by \fI. With
  // neither, .B and the name are enough.
  EXPECT_NE(manual.find(".BR \\-o \", \" \\-\\-out\\-dir \" \\fIDIR\\fR\"\n"), std::string::npos) << manual;
  EXPECT_NE(manual.find(".B \\-\\-allow\\-short\n"), std::string::npos) << manual;
}

}  // namespace
}  // namespace tessaro
