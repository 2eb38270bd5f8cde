#include "TileSaving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "BmpWriter.h"
#include "Canvas.h"
#include "FloorProjection.h"
#include "ImageError.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class TileSavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempFolder("tessaro-save");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Projects a square of one colour into fresh white tiles of the given depth.
  void ProjectOneColour(TColor colour, PixelDepth depth = kDefaultDepth) {
    rf_ = TBitmap(62, 32, clWhite, depth);
    lf_ = TBitmap(62, 32, clWhite, depth);
    TCanvas rf(rf_);
    TCanvas lf(lf_);
    ProjectFloor(TBitmap(32, 32, colour), rf, lf);
  }

  std::string SaveError(const TBitmap& tile, const std::string& path) {
    try {
      SaveTile(tile, path);
    } catch (const ImageError& error) {
      return error.what();
    }
    return "no error";
  }

  fs::path folder_;
  TBitmap rf_;
  TBitmap lf_;
};

TEST_F(TileSavingTest, OneColourTileSavesAsTheDiamondOnWhite) {
  ProjectOneColour(0x2080C0);
  for (const TBitmap* tile : {&rf_, &lf_}) {
    const std::string path = (folder_ / "floor.bmp").string();
    SaveTile(*tile, path);
    const TBitmap saved = LoadBmpFile(path, SampleLimit{62, 32});
    std::map<TColor, int> counts;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 62; ++x) ++counts[saved.Pixel(x, y)];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0x2080C0], 1024);
    EXPECT_EQ(counts[clWhite], 960);
    EXPECT_EQ(saved, *tile);
  }
}

TEST_F(TileSavingTest, WritesAtTheDepthTheTileWasCreatedWith) {
  ProjectOneColour(0x112233, PixelDepth::Bits32);
  const std::string path = (folder_ / "deep.bmp").string();
  SaveTile(rf_, path);
  EXPECT_EQ(fs::file_size(path), 7990u);
}

TEST_F(TileSavingTest, SavingTwiceWritesIdenticalBytesAndLeavesTheTileAlone) {
  ProjectOneColour(0x445566);
  const TBitmap before = rf_;
  const std::string first = (folder_ / "first.bmp").string();
  const std::string second = (folder_ / "second.bmp").string();
  SaveTile(rf_, first);
  SaveTile(rf_, second);
  EXPECT_EQ(testing::ReadWholeFile(first), testing::ReadWholeFile(second));
  EXPECT_EQ(rf_, before);
}

TEST_F(TileSavingTest, SavingOverAFileReplacesItsWholeContent) {
  ProjectOneColour(0x445566);
  const std::string path = (folder_ / "floor.bmp").string();
  testing::WriteFile(path, testing::Bytes(20000, 0xAA));
  SaveTile(lf_, path);
  EXPECT_EQ(testing::ReadWholeFile(path), EncodeBmp(lf_));
}

TEST_F(TileSavingTest, AFileThatCannotBeCreatedNamesThePathAndWritesNothing) {
  ProjectOneColour(0x445566);
  const std::string inMissingFolder = (folder_ / "gone" / "floor.bmp").string();
  const std::string aFolder = folder_.string();
  EXPECT_EQ(SaveError(rf_, inMissingFolder), "Cannot create file " + inMissingFolder);
  EXPECT_FALSE(fs::exists(folder_ / "gone"));
  EXPECT_EQ(SaveError(rf_, aFolder), "Cannot create file " + aFolder);
  EXPECT_TRUE(fs::is_directory(aFolder));
}

#ifndef _WIN32
TEST_F(TileSavingTest, AFullDeviceIsAStreamWriteError) {
  ProjectOneColour(0x445566);
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(SaveError(rf_, "/dev/full"), "Stream write error");
}

TEST_F(TileSavingTest, AReadOnlyFolderCannotBeWrittenInto) {
  ProjectOneColour(0x445566);
  const fs::path readOnly = folder_ / "locked";
  fs::create_directories(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string path = (readOnly / "floor.bmp").string();
  // Root ignores folder permissions; a file below a regular file is refused
  // to everyone and stands in for it there.
  const std::string plainFile = (folder_ / "plain.bmp").string();
  testing::WriteFile(plainFile, testing::Bytes{'B', 'M'});
  const std::string target = geteuid() == 0 ? (fs::path(plainFile) / "floor.bmp").string() : path;
  EXPECT_EQ(SaveError(rf_, target), "Cannot create file " + target);
  fs::permissions(readOnly, fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(path));
}
#endif

}  // namespace
}  // namespace tessaro
