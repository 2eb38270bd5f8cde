/*
 * Checks that a StagedFile puts new bytes in place only on Commit, and that a failed or abandoned
 * one leaves the old file and its folder as they were. The tests arrange a folder, note the names
 * in it, stage and perhaps commit, then compare contents, names and error texts. Links,
 * permissions and refusals are tried in a scratch folder, while full and read-only disks need a
 * scratch mount. Most tests run under both durabilities, since each must give the same visible
 * result.
 */
#include "StagedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "ImageError.h"
#include "PngStreamWriter.h"
#include "PngWriter.h"
#include "ScratchFolder.h"
#include "ScratchMount.h"

#ifndef _WIN32
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Old and new contents differ in both length and letter, so a truncated or mixed file equals
// neither.
const Bytes kOld(3000, 'o');
const Bytes kNew(9000, 'n');

// The window's save flushes every file; the tool's batch only those that
// replace a file. Both keep every promise below.
const Durability kBothDurabilities[] = {Durability::EachFile, Durability::EndOfRun};

const char* NameOf(Durability durability) {
  return durability == Durability::EachFile ? "each file flushed" : "synced at the end of the run";
}

// Lists one level only, and links under their own names. Hidden files are included, so a leftover
// temporary file shows whatever it is called.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The temporary StagedFile is destroyed at the end of its statement, so callers look at the folder
// after its cleanup.
std::string StageError(const fs::path& target, const Bytes& bytes, Durability durability = Durability::EachFile) {
  try {
    StagedFile(target, bytes, 0x1234, durability).Commit();
  } catch (const ImageError& error) {
    return error.what();
  }
  return "no error";
}

// The message says what could not be done, the reason gives the system's own words for why.
struct Failure {
  std::string message;
  std::string reason;
};

// Only ImageError is turned into a result; another exception type escapes and fails the test.
Failure StageFailure(const std::function<void()>& stage) {
  try {
    stage();
  } catch (const ImageError& error) {
    return {error.what(), error.Reason()};
  }
  return {"no error", ""};
}

class StagedFileTest : public ::testing::Test {
 protected:
  // Must stay declared before folder_, which is initialised from it.
  const testing::ScratchFolder scratch_{"tessaro-staged"};
  const fs::path folder_ = scratch_.Path();
  fs::path In(const std::string& name) const { return folder_ / name; }
};

TEST_F(StagedFileTest, ReplacesTheFileALinkLeadsToAndKeepsTheLinkAndThePermissions) {
  const struct {
    const char* name;
    std::function<void(const fs::path& folder)> arrange;
    std::string target;   // what the caller names
    std::string written;  // the file that must hold the new bytes
    // perms::none means that the row does not check permissions.
    fs::perms permissions;
  } cases[] = {
      {"a new file", [](const fs::path&) {}, "floor.bmp", "floor.bmp", fs::perms::none},
      {"an existing file", [](const fs::path& f) { testing::WriteFile((f / "floor.bmp").string(), kOld); },
       "floor.bmp", "floor.bmp", fs::perms::none},
      {"an existing private file",
       [](const fs::path& f) {
         testing::WriteFile((f / "floor.bmp").string(), kOld);
         fs::permissions(f / "floor.bmp", fs::perms::owner_read | fs::perms::owner_write);
       },
       "floor.bmp", "floor.bmp", fs::perms::owner_read | fs::perms::owner_write},
      {"an existing shared executable file",
       [](const fs::path& f) {
         testing::WriteFile((f / "floor.bmp").string(), kOld);
         // This is mode 0765. A usual umask would strip the group's write bit from a newly created
         // file, so the row passes only if the old mode is carried over explicitly.
         fs::permissions(f / "floor.bmp", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_write |
                                              fs::perms::others_read | fs::perms::others_exec);
       },
       "floor.bmp", "floor.bmp",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read |
           fs::perms::others_exec},
      {"a relative link into another folder",
       [](const fs::path& f) {
         fs::create_directory(f / "tiles");
         testing::WriteFile((f / "tiles" / "real.bmp").string(), kOld);
         // A relative link is resolved from the folder that holds it, so this one leads to
         // tiles/real.bmp beside it.
         fs::create_symlink("tiles/real.bmp", f / "floor.bmp");
       },
       "floor.bmp", "tiles/real.bmp", fs::perms::none},
      {"a chain of links, one absolute",
       [](const fs::path& f) {
         testing::WriteFile((f / "real.bmp").string(), kOld);
         fs::create_symlink(f / "real.bmp", f / "middle.bmp");
         fs::create_symlink("middle.bmp", f / "floor.bmp");
       },
       "floor.bmp", "real.bmp", fs::perms::none},
      {"a link to a file not there yet", [](const fs::path& f) { fs::create_symlink("later.bmp", f / "floor.bmp"); },
       "floor.bmp", "later.bmp", fs::perms::none},
  };
  for (const Durability durability : kBothDurabilities) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(row.name) + ", " + NameOf(durability));
      // Each row and durability gets its own folder, so no case sees files left by another.
      const fs::path folder = In(row.name) / NameOf(durability);
      fs::create_directories(folder);
      row.arrange(folder);
      const std::set<std::string> before = NamesIn(folder);
      // symlink_status looks at the link itself; status would follow it and never report a link.
      const bool wasLink = fs::is_symlink(fs::symlink_status(folder / row.target));

      StagedFile(folder / row.target, kNew, 0x5EED, durability).Commit();

      EXPECT_EQ(testing::ReadWholeFile((folder / row.written).string()), kNew);
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder / row.target)), wasLink);
      if (row.permissions != fs::perms::none) {
        EXPECT_EQ(fs::status(folder / row.written).permissions(), row.permissions);
      }
      // Nothing else appeared: no temporary file is left beside the tile.
      std::set<std::string> expected = before;
      // The target's name is new only in the first row. The written file is added only when it
      // lies in this folder: later.bmp is, while tiles/real.bmp is not, its folder tiles being
      // listed already.
      expected.insert(fs::path(row.target).filename().string());
      if (fs::path(row.written).parent_path().empty()) expected.insert(row.written);
      EXPECT_EQ(NamesIn(folder), expected);
    }
  }
}

TEST_F(StagedFileTest, ALoopOfLinksAndAFolderCannotBeCreated) {
  // Creating a link does not need its target to exist, so the two can point at each other.
  fs::create_symlink("b.bmp", In("a.bmp"));
  fs::create_symlink("a.bmp", In("b.bmp"));
  fs::create_directory(In("folder.bmp"));
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {{In("a.bmp"), "Too many levels of symbolic links"}, {In("folder.bmp"), "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const Failure failure = StageFailure([&] { StagedFile(c.target, kNew, 0x1234).Commit(); });
    EXPECT_EQ(failure.message, "Cannot create file " + c.target.string());
    EXPECT_EQ(failure.reason, c.reason);
  }
  EXPECT_EQ(NamesIn(folder_), (std::set<std::string>{"a.bmp", "b.bmp", "folder.bmp"}));
}

TEST_F(StagedFileTest, AFileWeMayNotWriteIsRefusedAndKeptWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  testing::WriteFile(In("floor.bmp").string(), kOld);
  // Renaming over a file needs write permission on the folder, not on the file, so a rename alone
  // would succeed here. The refusal has to come from the file's own permissions.
  fs::permissions(In("floor.bmp"), fs::perms::owner_read);
  EXPECT_EQ(StageError(In("floor.bmp"), kNew), "Cannot create file " + In("floor.bmp").string());
  EXPECT_EQ(testing::ReadWholeFile(In("floor.bmp").string()), kOld);
  EXPECT_EQ(NamesIn(folder_), std::set<std::string>{"floor.bmp"});
}

// Pixels that deflate cannot shrink much, so the file outgrows a page.
void PaintNoise(int y, std::span<std::uint8_t> rgba) {
  // Seeding from the row number makes a row's bytes independent of the order in which rows are
  // asked for. The state must not be zero, because the shifts and xors below would then yield
  // zeros for ever.
  std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(y);
  for (std::uint8_t& byte : rgba) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state);
  }
}

// Builds the picture from the same rows that the streaming writer is given, so both PNG cases
// encode the same noise. At side 64 that is 64 * 64 * 4 = 16384 bytes before compression, well
// above one 4096-byte page.
TBitmap Noise(int side) {
  TBitmap picture(side, side);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(side) * 4);
  for (int y = 0; y < side; ++y) {
    PaintNoise(y, row);
    for (int x = 0; x < side; ++x) {
      const auto* p = &row[static_cast<std::size_t>(x) * 4];
      picture.SetPixel(x, y, WithAlpha(RGBColour(p[0], p[1], p[2]), p[3]));
    }
  }
  return picture;
}

// A run stopped between staging and renaming: the old file stays, the new
// one is gone, in both modes; where there was no file, nothing is left.
TEST_F(StagedFileTest, AFileStagedButNeverCommittedLeavesTheOldOneAlone) {
  for (const bool replacing : {true, false})
    for (const Durability durability : kBothDurabilities) {
      SCOPED_TRACE(std::string(replacing ? "replacing a file, " : "a new file, ") + NameOf(durability));
      const fs::path folder = In(std::string(replacing ? "old " : "new ") + NameOf(durability));
      fs::create_directory(folder);
      const fs::path target = folder / "floor.bmp";
      if (replacing) testing::WriteFile(target.string(), kOld);
      // Holds floor.bmp when replacing and is empty otherwise, so one comparison after the staged
      // file is destroyed covers both cases.
      const std::set<std::string> before = NamesIn(folder);
      { const StagedFile staged(target, kNew, 0xAB, durability); }
      if (replacing) {
        EXPECT_EQ(testing::ReadWholeFile(target.string()), kOld);
      }
      EXPECT_EQ(NamesIn(folder), before);
    }
}

// A real file system that fails: full part-way through the write, or
// read-only. Whichever way the file is written, new or in place of another,
// the error names the cause in the system's words, the file being replaced
// keeps every byte, and nothing else is left in the folder.
TEST(StagedFileFailureTest, AFailedWriteLeavesTheFileItWouldReplaceByteForByte) {
  const struct {
    const char* name;
    // Returns whether the disk could be brought into the failing state.
    std::function<bool(testing::ScratchMount&)> fail;
    std::string message;  // with %s for the target
    std::string reason;
  } cases[] = {
      // One page free: the new file's first page fits, its second does not.
      {"a full disk", [](testing::ScratchMount& disk) { return disk.FillUp("filler", 4096); }, "Stream write error",
       "No space left on device"},
      {"a read-only folder", [](testing::ScratchMount& disk) { return disk.MakeReadOnly(); }, "Cannot create file %s",
       "Read-only file system"},
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&, Durability)> stage;
  } writers[] = {
      {"bytes",
       [](const fs::path& target, Durability durability) { StagedFile(target, kNew, 0x1234, durability).Commit(); }},
      {"a PNG encoded in memory",
       [](const fs::path& target, Durability durability) {
         StagedFile(target, PngWriter::EncodeRgba(Noise(64)), 0x1234, durability).Commit();
       }},
      {"a PNG streamed row by row",
       [](const fs::path& target, Durability durability) {
         StagedFile(target, [](std::ostream& out) { WriteRgbaPng(out, 64, 64, PaintNoise); }, 0x1234, durability)
             .Commit();
       }},
  };
  for (const bool replacing : {true, false})
    for (const Durability durability : kBothDurabilities)
      for (const auto& row : cases)
        for (const auto& writer : writers) {
          SCOPED_TRACE(std::string(row.name) + ", " + writer.name + ", " + NameOf(durability) +
                       (replacing ? ", replacing a file" : ", a new file"));
          // A filled or read-only disk cannot serve the next case, so each combination mounts its
          // own. If mounting fails, the skip leaves the whole test, not just this combination.
          testing::ScratchMount disk(64 * 1024);
          if (!disk.Ready()) GTEST_SKIP() << disk.Reason();
          const fs::path target = disk.Folder() / "floor.png";
          // The old file has to be written before the disk is made to fail, as there is no room or
          // permission for it afterwards.
          if (replacing) testing::WriteFile(target.string(), kOld);
          ASSERT_TRUE(row.fail(disk));
          // Taken after the failure is arranged, so that the filler file counts as already there.
          const std::set<std::string> before = NamesIn(disk.Folder());

          std::string expected = row.message;
          // Only the read-only row has a placeholder. The full disk's message names no file and is
          // compared as it stands.
          if (const auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, target.string());
          const Failure failure = StageFailure([&] { writer.stage(target, durability); });
          EXPECT_EQ(failure.message, expected);
          EXPECT_EQ(failure.reason, row.reason);
          if (replacing) {
            EXPECT_EQ(testing::ReadWholeFile(target.string()), kOld);
          }
          EXPECT_EQ(NamesIn(disk.Folder()), before);
        }
}

}  // namespace
}  // namespace tessaro
#endif
