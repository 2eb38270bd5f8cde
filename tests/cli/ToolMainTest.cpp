#include "ToolMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "BmpBuilder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class ToolMainTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-toolmain");
  void TearDown() override { fs::remove_all(folder_); }

  std::string Input(const std::string& name) {
    testing::WriteFile((folder_ / name).string(), testing::UncompressedBmp(TBitmap(8, 8, 0x102030), 24));
    return (folder_ / name).string();
  }

  // Runs the tool in this process; what it wrote to standard error.
  std::string ErrorStream(const std::vector<std::string>& arguments, bool terminal) {
    std::ostringstream out, err;
    EXPECT_EQ(RunTool(arguments, out, err, terminal ? ColumnsQuery([] { return 80; }) : ColumnsQuery()),
              kExitConverted);
    EXPECT_EQ(out.str(), "");
    return err.str();
  }
};

// The bar is drawn on a terminal when more than one file is converted, and
// ends at the full count; never otherwise.
TEST_F(ToolMainTest, ProgressBarOnlyOnATerminalForSeveralFiles) {
  const std::string a = Input("a.bmp"), b = Input("b.bmp"), c = Input("c.bmp");
  const std::string bar = ErrorStream({a, b, c}, true);
  EXPECT_NE(bar.find("] 3/3\n"), std::string::npos) << bar;
  EXPECT_EQ(bar.find('\r'), 0u) << bar;

  EXPECT_EQ(ErrorStream({a, b, c}, false), "");
  EXPECT_EQ(ErrorStream({a, b, c, "-q"}, true), "");
  EXPECT_EQ(ErrorStream({a}, true), "");
}

// A failure line on a terminal starts on a clean line, not after the bar
// that the first input drew.
TEST_F(ToolMainTest, FailureLinesClearTheBarFirst) {
  const std::string a = Input("a.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunTool({"-j", "1", a, missing}, out, err, [] { return 80; }), kExitSomeFailed);
  const std::string line = "tessaro-floors: " + missing + ": Cannot open file " + missing + "\n";
  const std::size_t at = err.str().find(line);
  ASSERT_NE(at, std::string::npos) << err.str();
  ASSERT_GT(at, 0u);
  EXPECT_EQ(err.str()[at - 1], '\r');
}

// One summary line after a run that drew the bar or failed an input, never
// with --quiet; a quiet run still names its failures.
TEST_F(ToolMainTest, SummaryLineAfterABarOrAFailure) {
  const std::string a = Input("a.bmp"), b = Input("b.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  const std::string failure = "tessaro-floors: " + missing + ": Cannot open file " + missing + "\n";
  struct Row {
    std::vector<std::string> arguments;
    bool terminal;
    std::string endsWith;  // "" : nothing written at all
  };
  const Row rows[] = {
      {{a, b}, true, "] 2/2\n2 converted, 0 failed\n"},
      {{a, b}, false, ""},
      {{a}, true, ""},
      {{a, b, "-q"}, true, ""},
      {{"-j", "1", a, missing}, false, failure + "1 converted, 1 failed\n"},
      {{"-j", "1", a, missing, "-q"}, false, failure},
      {{missing}, true, failure + "0 converted, 1 failed\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments) + (row.terminal ? " on a terminal" : ""));
    std::ostringstream out, err;
    RunTool(row.arguments, out, err, row.terminal ? ColumnsQuery([] { return 80; }) : ColumnsQuery());
    if (row.endsWith.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      ASSERT_GE(err.str().size(), row.endsWith.size()) << err.str();
      EXPECT_EQ(err.str().substr(err.str().size() - row.endsWith.size()), row.endsWith);
    }
  }
}

}  // namespace
}  // namespace tessaro
