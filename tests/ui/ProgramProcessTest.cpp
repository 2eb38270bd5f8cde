// Runs the window program as a process for what it does without a window:
// --help and --version print and exit even where no display can be reached,
// and a mistaken command line is refused with the usage error's exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "ProcessRun.h"
#include "ScratchFolder.h"

// The process is started through the POSIX shell, so these tests run where
// there is one.
#ifndef _WIN32
namespace tessaro {
namespace {

namespace fs = std::filesystem;

using testing::ProcessResult;

class ProgramProcessTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-program"};
  const fs::path folder_ = scratch_.Path();

  // Runs the program with `environment` set before it, standard input empty
  // and both output streams captured.
  ProcessResult Run(const std::string& environment, const std::vector<std::string>& arguments) {
    return testing::RunProcess(TESSARO_PATH, arguments, folder_, {.shellSetup = "", .environment = environment});
  }
};

// No display at all: starting the window would fail, so a printed answer
// and exit status 0 show that the program never tried.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";

TEST_F(ProgramProcessTest, HelpAndVersionPrintAndExitWithoutADisplay) {
  const struct {
    std::vector<std::string> arguments;
    std::string firstLine;
  } cases[] = {
      {{"--help"}, "Usage: tessaro [FILE]"},
      {{"-h"}, "Usage: tessaro [FILE]"},
      {{"picture.bmp", "--help"}, "Usage: tessaro [FILE]"},
      {{"--version"}, "tessaro 0.0.0.1"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.arguments.front());
    const ProcessResult result = Run(kNoDisplay, row.arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), row.firstLine);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(ProgramProcessTest, AMistakenCommandLineIsRefusedBeforeAnyWindowOpens) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "tessaro: unknown option '--bogus'\n"},
      {{"a.bmp", "b.bmp"}, "tessaro: only one FILE can be opened, not 2\n"},
      // Qt's own options are Qt's: only the rest is read.
      {{"-platform", "offscreen", "-x"}, "tessaro: unknown option '-x'\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.arguments.front());
    // A private runtime folder, as a desktop session has, keeps Qt quiet.
    const fs::path runtime = folder_ / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const ProcessResult result =
        Run("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + testing::ShellQuoted(runtime.string()), row.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.error + "Try 'tessaro --help' for more information.\n");
  }
}

}  // namespace
}  // namespace tessaro
#endif
