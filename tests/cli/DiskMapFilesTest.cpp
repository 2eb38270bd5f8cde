// Telling Tiled files from pictures on the disk, for inputs that are neither
// plain files nor readable: none may make the tool wait, and each is named
// by its conversion with the reason.

#include "DiskMapFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>

#include "BmpBuilder.h"
#include "ScratchFolder.h"
#include "ToolMain.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Runs `call` on another thread. Should it still be waiting after a while
// (opening a pipe to read waits for a writer), the pipe is opened for
// writing and closed again, which lets it go, and the test fails.
template <class Result>
Result WithoutWaitingOn(const fs::path& pipe, const std::function<Result()>& call) {
  std::future<Result> result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "waited on the pipe " << pipe;
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return result.get();
}

class DiskMapFilesTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-input-kind"};
  const fs::path folder_ = scratch_.Path();
  const fs::path pipe_ = folder_ / "pipe.tmx";

  void SetUp() override { ASSERT_EQ(::mkfifo(pipe_.c_str(), 0600), 0); }

  std::string Put(const std::string& name, const std::string& text) {
    testing::WriteFile((folder_ / name).string(), testing::Bytes(text.begin(), text.end()));
    return (folder_ / name).string();
  }

  // The tool run in this process: its status and what it wrote to standard
  // error.
  std::pair<int, std::string> RunTool(const std::vector<std::string>& arguments) {
    return WithoutWaitingOn<std::pair<int, std::string>>(pipe_, [&arguments] {
      std::ostringstream out, err;
      const int status = tessaro::RunTool(arguments, out, err, ColumnsQuery());
      return std::pair{status, err.str()};
    });
  }
};

TEST_F(DiskMapFilesTest, EachInputIsToldByItsFirstBytesWithoutOpeningWhatIsNoFile) {
  fs::create_directory(folder_ / "folder.tmx");
  fs::create_symlink(pipe_, folder_ / "link-to-pipe.tmx");
  struct Row {
    std::string path;
    bool readable;
    std::optional<tiled::Form> form;
  };
  const Row rows[] = {
      {Put("map.tmx", "\xEF\xBB\xBF\n  <?xml version=\"1.0\"?><map/>"), true, tiled::Form::Xml},
      {Put("set.tsj", "{\"type\":\"tileset\"}"), true, tiled::Form::Json},
      {Put("grass.bmp", "BM"), true, std::nullopt},
      {Put("empty.bmp", ""), true, std::nullopt},
      {(folder_ / "missing.tmx").string(), false, std::nullopt},
      {(folder_ / "folder.tmx").string(), false, std::nullopt},
      // A pipe would make the look wait for a writer that never comes.
      {pipe_.string(), false, std::nullopt},
      {(folder_ / "link-to-pipe.tmx").string(), false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const InputKind kind = WithoutWaitingOn<InputKind>(pipe_, [&row] { return KindOfInput(row.path); });
    EXPECT_EQ(kind.readable, row.readable);
    EXPECT_EQ(kind.tiledForm, row.form);
  }
}

// Permissions do not bind the superuser, so this needs another user.
TEST_F(DiskMapFilesTest, AFileThatCannotBeReadIsNamedWithTheReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  const std::string locked = Put("locked.tmx", "<map/>");
  fs::permissions(locked, fs::perms::none);
  const InputKind kind = KindOfInput(locked);
  EXPECT_FALSE(kind.readable);
  EXPECT_FALSE(kind.tiledForm);

  const auto [status, errors] = RunTool({"-o", (folder_ / "tiles").string(), locked});
  EXPECT_EQ(status, kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + locked + ": Cannot open file " + locked + ": Permission denied\n" +
                        "0 converted, 1 failed\n");
}

// Alone it is taken for a picture, beside a map for a Tiled file; either
// way its conversion names it and says it is no plain file.
TEST_F(DiskMapFilesTest, APipeAmongTheInputsIsNamedWithoutWaitingOnIt) {
  const std::string pipe = pipe_.string();
  const std::string map = Put("map.tmx", "<map orientation=\"orthogonal\" width=\"0\" height=\"0\" tilewidth=\"8\" "
                                         "tileheight=\"8\"/>");
  const std::string refused = "tessaro-floors: " + pipe + ": Cannot open file " + pipe + ": Not a regular file\n";
  struct Row {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Row rows[] = {
      {{pipe}, refused + "0 converted, 1 failed\n"},
      {{map, pipe}, refused + "1 converted, 1 failed\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    std::vector<std::string> arguments = row.arguments;
    arguments.insert(arguments.begin(), {"-o", (folder_ / "tiles").string()});
    const auto [status, errors] = RunTool(arguments);
    EXPECT_EQ(status, kExitSomeFailed);
    EXPECT_EQ(errors, row.errors);
  }
}

}  // namespace
}  // namespace tessaro
#endif
