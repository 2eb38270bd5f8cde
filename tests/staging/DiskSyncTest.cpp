/*
 * Checks which file systems SyncFileSystemsOf flushes for a list of written paths, how often and
 * in what order. Most tests hand it FlushLog's recording callback in place of the system's own
 * flush and compare the device numbers it collected; the last one lets the real flush run. A
 * second file system comes from a scratch mount. Devices are told apart with POSIX stat, hence the
 * guard against Windows.
 */
#include "DiskSync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "ScratchMount.h"

#ifndef _WIN32
#include <sys/stat.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// stat follows links, so a link yields the device of the file it leads to.
dev_t DeviceOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_dev;
}

// Records the file systems it is asked to flush, and fails on any listed in
// `failOn`.
struct FlushLog {
  // Kept in call order with repeats, so a second flush of one file system shows up.
  std::vector<dev_t> flushed;
  std::vector<dev_t> failOn;

  // The callback points back at this log, so the log must outlive it. The device is noted before
  // the failure check, so a failed flush is recorded too.
  FileSystemFlush Flush() {
    return [this](const fs::path& onIt) {
      const dev_t device = DeviceOf(onIt);
      flushed.push_back(device);
      for (const dev_t failing : failOn)
        if (failing == device) return std::make_error_code(std::errc::io_error);
      return std::error_code();
    };
  }
};

// Without an exception this returns "no error", so a missing failure shows as a plain text
// mismatch.
std::string SyncError(const std::vector<fs::path>& written, const FileSystemFlush& flush) {
  try {
    SyncFileSystemsOf(written, flush);
  } catch (const ImageError& error) {
    return std::string(error.what()) + ": " + error.Reason();
  }
  return "no error";
}

class DiskSyncTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-sync");
  // remove_all deletes a link itself and not what it leads to, so a link onto the other mount is
  // harmless here.
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Written(const std::string& name) const {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    testing::WriteFile(path.string(), testing::Bytes(100, 't'));
    return path;
  }
};

TEST_F(DiskSyncTest, OneFileSystemIsFlushedOnceHoweverManyPathsAreOnIt) {
  const struct {
    const char* name;
    std::function<std::vector<fs::path>()> written;
    std::size_t flushes;
  } cases[] = {
      {"a run's tiles", [&] { return std::vector{Written("a_rf.bmp"), Written("a_lf.bmp"), Written("b_rf.bmp")}; }, 1},
      {"tiles in two folders", [&] { return std::vector{Written("one/a_rf.bmp"), Written("two/a_rf.bmp")}; }, 1},
      // With --slice the planned names stand for the cells written beside them.
      {"a path not written, for its folder", [&] { return std::vector{folder_ / "sheet_rf.bmp"}; }, 1},
      {"a path in no folder", [&] { return std::vector{folder_ / "gone" / "a_rf.bmp"}; }, 0},
      {"nothing written", [] { return std::vector<fs::path>{}; }, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    FlushLog log;
    SyncFileSystemsOf(row.written(), log.Flush());
    // One flush expects a list holding the folder's device once; zero flushes expect an empty
    // list.
    EXPECT_EQ(log.flushed, std::vector<dev_t>(row.flushes, DeviceOf(folder_)));
  }
}

TEST_F(DiskSyncTest, EachFileSystemIsFlushedAndTheFirstFailureIsReportedWithItsReason) {
  testing::ScratchMount other(64 * 1024);
  if (!other.Ready()) GTEST_SKIP() << other.Reason();
  const fs::path onOther = other.Folder() / "real_rf.bmp";
  testing::WriteFile(onOther.string(), testing::Bytes(100, 't'));
  fs::create_symlink(onOther, folder_ / "linked_rf.bmp");
  const dev_t here = DeviceOf(folder_);
  const dev_t there = DeviceOf(other.Folder());
  // On a single device the lists expected below could not tell the two file systems apart.
  ASSERT_NE(here, there);

  // A link counts for the file system of the file it leads to.
  FlushLog linked;
  SyncFileSystemsOf({folder_ / "linked_rf.bmp"}, linked.Flush());
  EXPECT_EQ(linked.flushed, std::vector<dev_t>{there});

  // The paths alternate between the two devices, and b.bmp is never written, so its folder stands
  // in for it. Four paths must still give two flushes, in order of first appearance.
  const std::vector<fs::path> written{Written("a_rf.bmp"), onOther, Written("a_lf.bmp"), other.Folder() / "b.bmp"};
  FlushLog both;
  SyncFileSystemsOf(written, both.Flush());
  EXPECT_EQ(both.flushed, (std::vector<dev_t>{here, there}));

  // A failure does not keep the other file system from its flush.
  FlushLog failing;
  // The first file system fails, so the second one's entry in the log proves that flushing went on
  // before the error was thrown.
  failing.failOn = {here};
  EXPECT_EQ(SyncError(written, failing.Flush()), "Stream write error: " + std::generic_category().message(EIO));
  EXPECT_EQ(failing.flushed, (std::vector<dev_t>{here, there}));
}

TEST_F(DiskSyncTest, TheSystemsOwnFlushSucceedsOnWrittenFilesAndFolders) {
  testing::ScratchMount other(64 * 1024);
  std::vector<fs::path> written{Written("a_rf.bmp"), folder_, folder_ / "not_written.bmp"};
  // The mount is optional here: without it the test still covers the scratch folder.
  if (other.Ready()) written.push_back(other.Folder());
  EXPECT_NO_THROW(SyncFileSystemsOf(written));
}

}  // namespace
}  // namespace tessaro
#endif
