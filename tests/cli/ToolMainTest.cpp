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
    EXPECT_EQ(RunTool(arguments, out, err, terminal), kExitConverted);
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

// A failure line on a terminal starts on a clean line, not after the bar.
TEST_F(ToolMainTest, FailureLinesClearTheBarFirst) {
  const std::string a = Input("a.bmp");
  const std::string missing = (folder_ / "missing.bmp").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunTool({"-j", "1", missing, a}, out, err, true), kExitSomeFailed);
  const std::string line = "tessaro-floors: " + missing + ": Cannot open file " + missing + "\n";
  const std::size_t at = err.str().find(line);
  ASSERT_NE(at, std::string::npos) << err.str();
  ASSERT_GT(at, 0u);
  EXPECT_EQ(err.str()[at - 1], '\r');
}

}  // namespace
}  // namespace tessaro
