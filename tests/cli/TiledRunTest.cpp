// tessaro-floors given Tiled maps and tilesets: what it writes where, what it
// refuses before writing anything, and what it says.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "BmpBuilder.h"
#include "ProcessRun.h"
#include "ToolMain.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above when it builds with -fsanitize=address. The constant carries
// that answer into ordinary code, where the last test picks its process limits by it.
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Each test starts with a fresh folder holding a two-tile picture, a tileset cut from it and a map
// that uses the tileset. The files name each other by relative names, so they have to stay side by
// side in folder_.
class TiledRunTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-tiled-run");
  // Built from folder_, so it must be declared after it. The folder is only named here, not
  // created: a test that finds it empty after a run also accepts that it was never made.
  fs::path out_ = folder_ / "iso";

  void SetUp() override {
    // 16 x 8 pixels make two 8 x 8 tiles side by side, which is what tilecount and columns in
    // ground.tsx say.
    TBitmap tiles(16, 8);
    // Red rises by 10 a column, from 0 to 150, so it stays within a byte and no two columns look
    // alike.
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 8; ++y) tiles.SetPixel(x, y, RGBColour(static_cast<std::uint8_t>(x * 10), 90, 200));
    testing::WriteFile((folder_ / "ground.bmp").string(), testing::UncompressedBmp(tiles, 24));
    Put("ground.tsx",
        "<tileset name=\"ground\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" columns=\"2\">"
        "<image source=\"ground.bmp\" width=\"16\" height=\"8\"/></tileset>");
    // The second cell is 2147483648 + 2: tile 2 with the top bit set, which is Tiled's flag for a
    // horizontal flip. The map thus covers a plain tile and a mirrored one.
    Put("desert.tmx", Map("1,2147483650"));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The layer is 2 x 1, so cells must hold two comma-separated tile numbers. Whatever is passed as
  // more lands after the layer but still inside the map element.
  static std::string Map(const std::string& cells, const std::string& more = "") {
    return "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
           "<tileset firstgid=\"1\" source=\"ground.tsx\"/><layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\">"
           "<data encoding=\"csv\">" +
           cells + "</data></layer>" + more + "</map>";
  }

  std::string Put(const std::string& name, const std::string& text) {
    testing::WriteFile((folder_ / name).string(), testing::Bytes(text.begin(), text.end()));
    return (folder_ / name).string();
  }

  // Runs the tool inside the test process with an empty columns query, as for output that is no
  // terminal, so no progress bar mixes with the messages. errors is replaced, not appended to, so
  // one string can serve several runs; standard output is dropped.
  int Run(const std::vector<std::string>& arguments, std::string& errors) {
    std::ostringstream out, err;
    const int status = RunTool(arguments, out, err, ColumnsQuery());
    errors = err.str();
    return status;
  }

  // A folder that does not exist gives an empty list instead of an exception. Directory iteration
  // has no fixed order, so the names are sorted before they are compared.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(TiledRunTest, AMapIsConvertedWithItsTilesetsIntoTheFolder) {
  std::string errors;
  EXPECT_EQ(Run({"-o", out_.string(), Path("desert.tmx")}, errors), kExitConverted);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(Names(out_), (std::vector<std::string>{"desert.tmx", "ground.png", "ground.tsx"}));
  // The other form on asking, each file under its own name.
  EXPECT_EQ(Run({"-o", (folder_ / "json").string(), "--tiled-format", "json", Path("desert.tmx")}, errors),
            kExitConverted);
  // A folder of its own keeps the first run's files out of this list. Only the map and tileset
  // change their extension; the atlas is a PNG in both forms.
  EXPECT_EQ(Names(folder_ / "json"), (std::vector<std::string>{"desert.tmj", "ground.png", "ground.tsj"}));
}

// Nothing is written when a converted file would replace one the run reads:
// the map beside itself, an atlas over the tileset's own picture.
TEST_F(TiledRunTest, FilesThatWouldReplaceInputsStopTheRunFirst) {
  std::string errors;
  EXPECT_EQ(Run({Path("desert.tmx")}, errors), kExitUsage);
  EXPECT_EQ(errors, "tessaro-floors: " + Path("desert.tmx") + ": its converted files would replace " +
                        Path("desert.tmx") + "; write them elsewhere with -o DIR\ntessaro-floors: nothing was written\n");
  // Written only after the first run, which is about the map alone. These bytes are no PNG, but
  // the refusal expected below concerns only the file's path.
  Put("ground.png", "the picture of another tileset");
  Put("other.tsx",
      "<tileset name=\"o\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\"><image source=\"ground.png\"/></tileset>");
  // other.tsx holds tiles 1 and 2, so ground.tsx starts at 3. Converting ground.tsx makes an atlas
  // named ground.png, the very file other.tsx reads as its picture.
  const std::string withOther =
      Put("other.tmx", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                       "<tileset firstgid=\"1\" source=\"other.tsx\"/><tileset firstgid=\"3\" source=\"ground.tsx\"/>"
                       "<layer id=\"1\" name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">3</data></layer></map>");
  // With JSON the maps and tilesets come out as .tmj and .tsj, which clash with no input. That
  // leaves the atlas as the only collision, so the message must name ground.png.
  EXPECT_EQ(Run({"--tiled-format", "json", withOther}, errors), kExitUsage);
  EXPECT_EQ(errors, "tessaro-floors: " + withOther + ": its converted files would replace " + Path("ground.png") +
                        "; write them elsewhere with -o DIR\ntessaro-floors: nothing was written\n");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"desert.tmx", "ground.bmp", "ground.png", "ground.tsx",
                                                      "other.tmx", "other.tsx"}));
}

TEST_F(TiledRunTest, OptionsAndInputsThatDoNotGoTogetherAreUsageErrors) {
  const std::string picture = (folder_ / "ground.bmp").string();
  const std::string map = Path("desert.tmx");
  const std::string tryHelp = "\nTry 'tessaro-floors --help' for more information.\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-o", out_.string(), picture, map},
       "pictures and Tiled maps or tilesets cannot be converted in one run; convert them separately"},
      {{"-o", out_.string(), "--format", "png", map}, "--format does not apply to Tiled maps and tilesets"},
      {{"-o", out_.string(), "--ground", "white", map}, "--ground does not apply to Tiled maps and tilesets"},
      {{"-o", out_.string(), "--tileset", "t", map}, "--tileset does not apply to Tiled maps and tilesets"},
      {{"-o", out_.string(), "--slice", "8x8", map}, "--slice does not apply to Tiled maps and tilesets"},
      {{"-o", out_.string(), "--tiled-format", "json", picture}, "--tiled-format needs --tileset"},
      // Blocks stand on a tileset of textures; a map's tiles are laid down flat.
      {{"-o", out_.string(), "--blocks", map}, "--blocks does not apply to Tiled maps and tilesets"},
      {{"-o", out_.string(), "--shade", "80,60", map}, "--shade needs --blocks"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(message);
    std::string errors;
    EXPECT_EQ(Run(arguments, errors), kExitUsage);
    EXPECT_EQ(errors, "tessaro-floors: " + message + tryHelp);
    EXPECT_EQ(Names(out_), std::vector<std::string>{});
  }
}

// A refused map writes nothing and says why; the other inputs still
// convert, and what a conversion leaves out is named unless asked for
// quiet.
TEST_F(TiledRunTest, RefusedInputsAndWhatIsLeftOutAreReported) {
  const std::string hexagonal = Put("hex.tmx", "<map orientation=\"hexagonal\" width=\"1\" height=\"1\" tilewidth=\"8\" "
                                               "tileheight=\"8\" hexsidelength=\"4\"/>");
  const std::string withSky = Put("sky.tmx", Map("1,2", "<imagelayer id=\"2\" name=\"clouds\"/>"));
  std::string errors;
  EXPECT_EQ(Run({"-o", out_.string(), hexagonal}, errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + hexagonal +
                        ": the map is hexagonal; only square-grid maps can be laid down as floors\n0 converted, 1 failed\n");
  EXPECT_EQ(Names(out_), std::vector<std::string>{});

  EXPECT_EQ(Run({"-o", out_.string(), hexagonal, withSky}, errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + hexagonal +
                        ": the map is hexagonal; only square-grid maps can be laid down as floors\ntessaro-floors: " +
                        withSky +
                        ": the image layer 'clouds' is left out: an image layer cannot be laid down as floors\n"
                        "1 converted, 1 failed\n");
  EXPECT_EQ(Names(out_), (std::vector<std::string>{"ground.png", "ground.tsx", "sky.tmx"}));
  EXPECT_EQ(Run({"-q", "-o", out_.string(), withSky}, errors), kExitConverted);
  EXPECT_EQ(errors, "");

  // What the tool's options would mend is said with them.
  const std::string odd = Put("odd.tmx", "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"7\" "
                                         "tileheight=\"7\"/>");
  EXPECT_EQ(Run({"-o", out_.string(), odd}, errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + odd +
                        ": its tiles are 7 pixels a side; floors need an even side from 4 to 1024: give one with "
                        "--size\n0 converted, 1 failed\n");
}

// A reference that the system would cut at its NUL names another file than
// the one the run checks: converting in the map's own folder would replace
// the picture it reads. It is refused, every input kept byte for byte, and
// the name shown with the NUL written out.
TEST_F(TiledRunTest, AReferenceHoldingANulIsRefusedAndReplacesNothing) {
  const std::string map = Put(
      "beach.tmj",
      R"({"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":8,"tileheight":8,)"
      R"("tilesets":[{"firstgid":1,"name":"g","tilewidth":8,"tileheight":8,"tilecount":2,"columns":2,)"
      R"("image":"ground.bmp\u0000.png","imagewidth":16,"imageheight":8}],)"
      R"("layers":[{"type":"tilelayer","name":"sand\u001b[2J","width":1,"height":1,"data":[1]}]})");
  const std::vector<std::string> before = Names(folder_);
  const auto picture = testing::ReadWholeFile(Path("ground.bmp"));
  std::string errors;
  EXPECT_EQ(Run({map}, errors), kExitSomeFailed);
  EXPECT_EQ(errors, "tessaro-floors: " + map +
                        ": not a valid Tiled file: the tileset 'image' 'ground.bmp\\x00.png' holds a control "
                        "character, which no file name holds\n0 converted, 1 failed\n");
  EXPECT_EQ(Names(folder_), before);
  EXPECT_EQ(testing::ReadWholeFile(Path("ground.bmp")), picture);
}

#ifndef _WIN32
// The layer of 4 x 4 cells that inflates to 64 MB, given to the tool itself
// with 256 MB of address space and ten seconds of processor time: refused
// for what it is, not for the memory or time it would take.
TEST_F(TiledRunTest, TheToolRefusesALayerInflatingFarPastItsCellsWithinLimits) {
  const std::string script =
      "import base64, sys, zlib\n"
      "data = base64.b64encode(zlib.compress(bytes(64 << 20), 9)).decode()\n"
      "open(sys.argv[1], 'w').write('<map orientation=\"orthogonal\" width=\"4\" height=\"4\" tilewidth=\"8\" "
      "tileheight=\"8\"><layer id=\"1\" name=\"bomb\" width=\"4\" height=\"4\"><data encoding=\"base64\" "
      "compression=\"zlib\">' + data + '</data></layer></map>')\n";
  Put("bomb.py", script);
  ASSERT_EQ(testing::RunProcess("/usr/bin/python3", {"bomb.py", "bomb.tmx"}, folder_).status, 0);
  // AddressSanitizer's shadow memory takes terabytes of address space: there
  // only the time is bounded, and its own checks watch the memory.
  const std::string limits = kUnderAddressSanitizer ? "ulimit -t 10; " : "ulimit -v 262144; ulimit -t 10; ";
  const testing::ProcessResult result =
      testing::RunProcess(TESSARO_FLOORS_PATH, {"-o", "out", "bomb.tmx"}, folder_, testing::ProcessSetting{limits, ""});
  EXPECT_EQ(result.status, kExitSomeFailed);
  EXPECT_EQ(result.err,
            "tessaro-floors: bomb.tmx: the layer 'bomb' has broken data: it decompresses to more than the 64 bytes its "
            "cells take\n0 converted, 1 failed\n");
}
#endif

}  // namespace
}  // namespace tessaro
