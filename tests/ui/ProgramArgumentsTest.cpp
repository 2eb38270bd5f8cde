#include "ProgramArguments.h"

#include <gtest/gtest.h>

namespace {

using Action = ProgramArguments::Action;

TEST(ProgramArgumentsTest, ReadsOneFileHelpVersionAndMistakes) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    std::string file;
    std::string error;
  } cases[] = {
      {{}, Action::OpenWindow, "", ""},
      {{"grass.bmp"}, Action::OpenWindow, "grass.bmp", ""},
      {{"/tmp/my tiles/grass.bmp"}, Action::OpenWindow, "/tmp/my tiles/grass.bmp", ""},
      {{"-"}, Action::OpenWindow, "-", ""},  // too short to be an option
      {{"--", "--help"}, Action::OpenWindow, "--help", ""},
      {{"--", "-grass.bmp"}, Action::OpenWindow, "-grass.bmp", ""},
      {{"--help"}, Action::ShowHelp, "", ""},
      {{"-h"}, Action::ShowHelp, "", ""},
      {{"grass.bmp", "--help"}, Action::ShowHelp, "", ""},
      {{"--bogus", "-h"}, Action::ShowHelp, "", ""},  // help wins after a mistake
      {{"--version"}, Action::ShowVersion, "", ""},
      {{"a.bmp", "b.bmp", "--version"}, Action::ShowVersion, "", ""},
      {{"--help", "--version"}, Action::ShowHelp, "", ""},
      {{"--bogus"}, Action::UsageError, "", "unknown option '--bogus'"},
      {{"-x", "--bogus"}, Action::UsageError, "", "unknown option '-x'"},
      {{"--help=yes"}, Action::UsageError, "", "unknown option '--help=yes'"},
      {{"a.bmp", "b.bmp"}, Action::UsageError, "", "only one FILE can be opened, not 2"},
      {{"a.bmp", "--", "b.bmp", "c.bmp"}, Action::UsageError, "", "only one FILE can be opened, not 3"},
      {{"--", "--version", "--bogus"}, Action::UsageError, "", "only one FILE can be opened, not 2"},
  };
  for (const auto& row : cases) {
    std::string line;
    for (const std::string& argument : row.arguments) line += " " + argument;
    SCOPED_TRACE("tessaro" + line);
    const ProgramArguments parsed = ParseProgramArguments(row.arguments);
    EXPECT_EQ(parsed.action, row.action);
    EXPECT_EQ(parsed.file, row.file);
    EXPECT_EQ(parsed.error, row.error);
  }
}

TEST(ProgramArgumentsTest, HelpNamesTheUsageAndEveryOptionAndErrorsPointToIt) {
  const std::string usage = ProgramUsage();
  EXPECT_EQ(usage.rfind("Usage: tessaro [FILE]\n", 0), 0u) << usage;
  for (const char* option : {"-h, --help", "--version"}) EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(ProgramVersion(), "tessaro 0.0.0.1\n");
  EXPECT_EQ(ProgramUsageError("unknown option '-x'"),
            "tessaro: unknown option '-x'\nTry 'tessaro --help' for more information.\n");
}

}  // namespace
