// Runs the window program as a process for what it does without a window:
// --help and --version print and exit even where no display can be reached,
// and a mistaken command line is refused with the usage error's exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BmpBuilder.h"

// The process is started through the POSIX shell, so these tests run where
// there is one.
#ifndef _WIN32
#include <sys/wait.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& argument) {
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class ProgramProcessTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-program");
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the program with `environment` set before it, standard input empty
  // and both output streams captured.
  ProcessResult Run(const std::string& environment, const std::vector<std::string>& arguments) {
    std::string command = "cd " + Quoted(folder_.string()) + " && env " + environment + " " + Quoted(TESSARO_PATH);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " </dev/null >" + Quoted((folder_ / ".out").string()) + " 2>" + Quoted((folder_ / ".err").string());
    const int raw = std::system(command.c_str());
    ProcessResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadText(folder_ / ".out");
    result.err = ReadText(folder_ / ".err");
    return result;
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
        Run("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + Quoted(runtime.string()), row.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.error + "Try 'tessaro --help' for more information.\n");
  }
}

}  // namespace
}  // namespace tessaro
#endif
