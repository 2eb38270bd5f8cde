// Drives the tessaro-floors executable as a process: what a script sees of
// it is its exit status and its two output streams.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "BmpBuilder.h"
#include "BmpReader.h"
#include "PngFixture.h"
#include "ProcessRun.h"
#include "ScratchFolder.h"

// The process is started through the POSIX shell, so these tests run where
// there is one.
#ifndef _WIN32
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

using testing::ProcessResult;

std::set<std::string> LinesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.insert(line);
  return lines;
}

class ToolProcessTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-tool"};
  const fs::path folder_ = scratch_.Path();

  // Runs the tool in the test's folder, with standard input empty and both
  // output streams captured (so neither is a terminal). `shellSetup` runs in
  // the shell first (resource limits, signal settings).
  ProcessResult Run(const Arguments& arguments, const std::string& shellSetup = "") {
    return testing::RunProcess(TESSARO_FLOORS_PATH, arguments, folder_, {.shellSetup = shellSetup, .environment = ""});
  }

  void Write(const std::string& name, const testing::Bytes& bytes) {
    fs::create_directories((folder_ / name).parent_path());
    testing::WriteFile((folder_ / name).string(), bytes);
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder_).generic_string());
    return names;
  }
};

testing::Bytes GoodBmp() { return testing::UncompressedBmp(testing::DistinctColours(32, 32), 24); }

// A write that fails part-way (here: the file-size limit, hit long before a
// 2046x1024 tile is written) must leave the existing tiles exactly as they
// were and no temporary file behind; the line says why, in the system's words.
TEST_F(ToolProcessTest, AWriteFailingPartWayKeepsTheExistingTiles) {
  Write("grass.bmp", GoodBmp());
  const testing::Bytes oldRf(5000, 'r');
  const testing::Bytes oldLf(5000, 'l');
  Write("grass_rf.bmp", oldRf);
  Write("grass_lf.bmp", oldLf);
  // 64 blocks of at most 1 KB; a file-size signal ignored makes the write
  // fail with an error instead of ending the process.
  const ProcessResult result = Run({"--size", "1024", "grass.bmp"}, "ulimit -f 64; trap '' XFSZ; ");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tessaro-floors: grass.bmp: Stream write error: File too large\n0 converted, 1 failed\n");
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "grass_rf.bmp").string()), oldRf);
  EXPECT_EQ(testing::ReadWholeFile((folder_ / "grass_lf.bmp").string()), oldLf);
  EXPECT_EQ(Files(), (std::set<std::string>{"grass.bmp", "grass_rf.bmp", "grass_lf.bmp"}));
}

TEST_F(ToolProcessTest, AllGoodInputsExitZeroAndSayNothing) {
  Write("grass.bmp", GoodBmp());
  Write("art/stone.png", testing::PngOf(testing::DistinctColours(20, 20)));
  const ProcessResult result = Run({"grass.bmp", "art/stone.png"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Files(), (std::set<std::string>{"grass.bmp", "grass_rf.bmp", "grass_lf.bmp", "art/stone.png",
                                           "art/stone_rf.bmp", "art/stone_lf.bmp"}));
}

// Bad inputs get one line each with the window's message; the good ones
// still convert; the status says that some failed.
TEST_F(ToolProcessTest, MixedInputsReportEachFailureAndConvertTheRest) {
  Write("good1.bmp", GoodBmp());
  Write("text.bmp", testing::Bytes(20, 'x'));
  Write("short.bmp", testing::Bytes{'B', 'M', 0, 0});
  Write("good2.bmp", GoodBmp());
  Write("broken.png", testing::Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  fs::create_directory(folder_ / "folder.bmp");
  const ProcessResult result =
      Run({"-j", "3", "good1.bmp", "text.bmp", "missing.bmp", "short.bmp", "folder.bmp", "broken.png", "good2.bmp"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(LinesOf(result.err), (std::set<std::string>{
                                     "tessaro-floors: text.bmp: Bitmap image is not valid",
                                     "tessaro-floors: missing.bmp: Cannot open file missing.bmp: No such file or directory",
                                     "tessaro-floors: short.bmp: Stream read error",
                                     "tessaro-floors: folder.bmp: Cannot open file folder.bmp: Is a directory",
                                     "tessaro-floors: broken.png: the PNG data ends early: at byte 10",
                                     "2 converted, 5 failed",
                                 }));
  const std::set<std::string> files = Files();
  for (const char* name : {"good1_rf.bmp", "good1_lf.bmp", "good2_rf.bmp", "good2_lf.bmp"})
    EXPECT_TRUE(files.count(name)) << name;
  for (const char* name : {"text_rf.bmp", "short_rf.bmp", "broken_rf.bmp", "missing_rf.bmp"})
    EXPECT_FALSE(files.count(name)) << name;
}

// Each file a user may meet that cannot be converted as it is: its exact
// line and the run's exit status; nothing is written for it.
TEST_F(ToolProcessTest, ErrorsSayWhy) {
  const TBitmap picture = testing::DistinctColours(100, 100);
  const testing::Bytes bmp = testing::UncompressedBmp(picture, 24);  // 54 + 100 rows of 300 bytes
  const testing::Bytes png = testing::PngOf(picture);
  testing::Bytes badIdatCrc = png;
  badIdatCrc[badIdatCrc.size() - 12 - 1] ^= 0xFF;  // the CRC of the image chunk before IEND
  // Refused from its header: its data is not even compressed.
  const testing::Bytes hugePng = testing::PngFile({testing::PngChunk("IHDR", testing::IhdrData(65535, 65535, 8, 2)),
                                                   testing::PngChunk("IDAT", testing::Bytes(64, 0xEE)),
                                                   testing::PngChunk("IEND", {})});
  struct Row {
    const char* name;
    testing::Bytes bytes;  // written under `name` unless empty and `folder`
    std::string line;
    int status;
  };
  const Row rows[] = {
      {"short.bmp", testing::Bytes(bmp.begin(), bmp.begin() + 15054), "the pixel data ends early: 15054 of 30054 bytes", 1},
      {"short.png", testing::Bytes(png.begin(), png.begin() + 100), "the PNG data ends early: at byte 100, after 0 of 100 rows", 1},
      {"crc.png", badIdatCrc, "the PNG data is damaged: a checksum does not match", 1},
      {"huge.png", hugePng, "the PNG picture is 65535x65535 pixels, more than the 268435456 a PNG picture may have", 1},
      {"empty.bmp", testing::Bytes{}, "the file is empty", 1},
      {"photo.png", testing::Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0}, "not a BMP or PNG file (it looks like a JPEG picture)", 1},
      {"anim.bmp", testing::Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0}, "not a BMP or PNG file (it looks like a GIF picture)", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write(row.name, row.bytes);
    const ProcessResult result = Run({"-o", "tiles", row.name});
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, "tessaro-floors: " + std::string(row.name) + ": " + row.line + "\n0 converted, 1 failed\n");
    fs::remove(folder_ / row.name);
  }

  fs::create_directory(folder_ / "textures.bmp");
  const ProcessResult missing = Run({"-j", "1", "-o", "tiles", "missing.bmp", "textures.bmp"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "tessaro-floors: missing.bmp: Cannot open file missing.bmp: No such file or directory\n"
            "tessaro-floors: textures.bmp: Cannot open file textures.bmp: Is a directory\n0 converted, 2 failed\n");

  Write("grass.bmp", bmp);
  Write("blocked", testing::Bytes{'x'});
  Write("sand.bmp", bmp);
  const ProcessResult blocked = Run({"-o", "blocked/tiles", "grass.bmp", "sand.bmp"});
  EXPECT_EQ(blocked.status, 2);
  EXPECT_EQ(blocked.err, "tessaro-floors: blocked/tiles: Cannot create folder blocked/tiles: Not a directory\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"grass.bmp", "sand.bmp", "blocked"}));
}

// A folder that exists but cannot be written into stops the run the same
// way. Permissions do not bind the superuser, so this needs another user.
TEST_F(ToolProcessTest, AnOutputFolderWithoutWritePermissionStopsTheRun) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  Write("grass.bmp", GoodBmp());
  fs::create_directory(folder_ / "locked");
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const ProcessResult result = Run({"-o", "locked", "grass.bmp"});
  fs::permissions(folder_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tessaro-floors: locked: Cannot write into folder locked: Permission denied\n");
}

// --allow-short takes what the window takes: an empty file gives a white
// square, a short BMP the rows that are there.
TEST_F(ToolProcessTest, AllowShortConvertsAsTheWindowDoes) {
  const testing::Bytes bmp = GoodBmp();
  Write("short.bmp", testing::Bytes(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(bmp.size() / 2)));
  Write("empty.bmp", testing::Bytes{});
  const ProcessResult result = Run({"--allow-short", "--imported", "short.bmp", "empty.bmp"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const testing::Bytes emptySquare = testing::ReadWholeFile((folder_ / "empty_imported.bmp").string());
  MemorySource emptySource(emptySquare);
  EXPECT_EQ(ReadBmp(emptySource, SampleLimit{32, 32}), TBitmap(32, 32, clWhite));
  const testing::Bytes shortSquare = testing::ReadWholeFile((folder_ / "short_imported.bmp").string());
  MemorySource shortSource(shortSquare);
  const TBitmap square = ReadBmp(shortSource, SampleLimit{32, 32});
  EXPECT_EQ(square.Pixel(0, 0), clBlack);                                        // a missing top row
  EXPECT_EQ(square.Pixel(0, 31), testing::DistinctColours(32, 32).Pixel(0, 31));  // a bottom row that is there
}

TEST_F(ToolProcessTest, UsageErrorsExitTwoAndWriteNothing) {
  Write("grass.bmp", GoodBmp());
  const Arguments cases[] = {
      {},
      {"--size", "7", "grass.bmp"},
      {"--ground", "transparent", "grass.bmp"},
      {"--format", "jpeg", "grass.bmp"},
      {"--frobnicate", "grass.bmp"},
      {"-j", "0", "grass.bmp"},
  };
  for (const Arguments& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("tessaro-floors: ", 0), 0u) << result.err;
    EXPECT_EQ(Files(), std::set<std::string>{"grass.bmp"});
  }
}

// Colliding outputs refuse the whole run before anything is written, the
// other inputs included, and the out-dir is not even created.
TEST_F(ToolProcessTest, CollisionsRefuseTheRunBeforeWriting) {
  Write("a/grass.bmp", GoodBmp());
  Write("b/grass.png", testing::PngOf(testing::DistinctColours(4, 4)));
  Write("sand.bmp", GoodBmp());
  const ProcessResult result = Run({"-o", "out", "sand.bmp", "a/grass.bmp", "b/grass.png"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "tessaro-floors: b/grass.png: same output names as a/grass.bmp\ntessaro-floors: nothing was written\n");
  EXPECT_FALSE(fs::exists(folder_ / "out"));
}

// Every file a run would write is named before anything is written, a
// sheet's cells and a tileset's files included, and checked against the
// inputs and each other: a collision refuses the run with every input as it
// was and nothing new on the disk.
TEST_F(ToolProcessTest, CollidingCellsAndTilesetFilesRefuseTheRun) {
  const testing::Bytes sheet = testing::PngOf(testing::DistinctColours(16, 8));  // two 8x8 cells
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, testing::Bytes>> inputs;
    Arguments arguments;
    std::string err;
  };
  const Case cases[] = {
      {"a second slicing run over the first run's cells",
       {{"sheets/a.png", sheet}, {"sheets/a_r0_c0_rf.png", sheet}, {"sheets/a_r0_c0_lf.png", sheet},
        {"sheets/a_r0_c1_rf.png", sheet}, {"sheets/a_r0_c1_lf.png", sheet}},
       {"--slice", "8x8", "--format", "png", "sheets/a.png", "sheets/a_r0_c0_lf.png", "sheets/a_r0_c0_rf.png",
        "sheets/a_r0_c1_lf.png", "sheets/a_r0_c1_rf.png"},
       "tessaro-floors: sheets/a.png: its tiles would overwrite inputs; write them elsewhere with -o DIR\n"},
      {"two sheets whose cells share names",
       {{"a.png", sheet}, {"art/a.bmp", testing::UncompressedBmp(testing::DistinctColours(8, 16), 24)}},
       {"--slice", "8x8", "-o", "out", "a.png", "art/a.bmp"},
       "tessaro-floors: art/a.bmp: same output names as a.png\n"},
      {"a tileset file over an input",
       {{"floors.png", sheet}, {"b.png", sheet}},
       {"--tileset", "floors", "floors.png", "b.png"},
       "tessaro-floors: floors.png: the tileset file floors.png would overwrite it; write the tileset elsewhere with "
       "-o DIR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& [name, bytes] : c.inputs) Write(name, bytes);
    const std::set<std::string> before = Files();
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.err + "tessaro-floors: nothing was written\n");
    EXPECT_EQ(Files(), before);
    for (const auto& [name, bytes] : c.inputs) EXPECT_EQ(testing::ReadWholeFile((folder_ / name).string()), bytes) << name;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
  }
}

TEST_F(ToolProcessTest, OutDirIsCreatedAndOptionsApply) {
  Write("grass.bmp", GoodBmp());
  const ProcessResult result =
      Run({"grass.bmp", "--out-dir", "deep/tiles", "--format", "png", "--ground", "transparent", "--size", "64",
           "--imported", "-q"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"grass.bmp", "deep/tiles/grass_rf.png", "deep/tiles/grass_lf.png",
                                           "deep/tiles/grass_imported.png"}));
  // IHDR width and height of the RF tile: 126 x 64.
  const testing::Bytes rf = testing::ReadWholeFile((folder_ / "deep/tiles/grass_rf.png").string());
  ASSERT_GE(rf.size(), 24u);
  EXPECT_EQ((testing::Bytes(rf.begin() + 16, rf.begin() + 24)), (testing::Bytes{0, 0, 0, 126, 0, 0, 0, 64}));
}

// An output folder that cannot be made is reported once, whatever the number
// of inputs, and stops the run before any conversion.
TEST_F(ToolProcessTest, AnOutDirThatIsAFileStopsTheRunOnce) {
  Write("grass.bmp", GoodBmp());
  Write("sand.bmp", GoodBmp());
  Write("taken", testing::Bytes{'x'});
  const ProcessResult result = Run({"-o", "taken", "grass.bmp", "sand.bmp"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tessaro-floors: taken: Cannot create folder taken: Not a directory\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"grass.bmp", "sand.bmp", "taken"}));
}

TEST_F(ToolProcessTest, HelpAndVersionGoToStandardOutput) {
  const ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--out-dir", "--format", "--ground", "--size", "--imported", "--jobs", "--quiet"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  const ProcessResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tessaro-floors 0.0.0.1\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace tessaro
#endif  // _WIN32
