#include "ToolMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>

#include "BmpBuilder.h"
#include "PngDecoding.h"
#include "PngFixture.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::DecodedPng;
using Rgba = std::array<std::uint8_t, 4>;

// The placement of side texel (tx, ty) on each face, written out here as
// the documentation gives it, apart from the program's own code.
struct Place {
  int x, y;
};
Place LeftFace(int tx, int ty, int n) { return {tx, n / 2 + 1 + tx / 2 + 2 * (ty / 2) + ty % 2}; }
Place RightFace(int tx, int ty, int n) { return {n - 2 + tx, n - tx / 2 + 2 * (ty / 2) + ty % 2}; }
Place LeftWall(int tx, int ty, int n) { return {tx, n / 2 - 1 - tx / 2 + 2 * (ty / 2) + ty % 2}; }
Place RightWall(int tx, int ty, int n) { return {n - 2 + tx, tx / 2 + 2 * (ty / 2) + ty % 2}; }

// Row y of a floor tile spans the diamond from N - 2 - reach to N - 1 + reach.
bool OnDiamond(int x, int y, int n) {
  const int reach = y < n / 2 ? 2 * y : 2 * (n - 1 - y);
  return y >= 0 && y < n && x >= n - 2 - reach && x <= n - 1 + reach;
}

Rgba Shade(Rgba colour, int percent) {
  for (int c = 0; c < 3; ++c) colour[c] = static_cast<std::uint8_t>((colour[c] * percent + 50) / 100);
  return colour;
}

// An 8-bit RGBA picture as the oracle draws it.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  explicit Picture(const DecodedPng& png) : width(static_cast<int>(png.width)), height(static_cast<int>(png.height)) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = png.At(x, y);
        pixels.push_back(Rgba{p[0], p[1], p[2], p[3]});
      }
  }
  Rgba& At(int x, int y) { return pixels.at(static_cast<std::size_t>(y * width + x)); }
  const Rgba& At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

Picture ReadPng(const fs::path& path) { return Picture(testing::DecodeWholePng(testing::ReadWholeFile(path.string()))); }

std::string Text(const Rgba& pixel) {
  return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ", " +
         std::to_string(pixel[3]) + ")";
}

// "" when equal; two clear pixels are equal whatever colour they keep.
std::string Difference(const Picture& made, const Picture& expected) {
  if (made.width != expected.width || made.height != expected.height)
    return std::to_string(made.width) + "x" + std::to_string(made.height) + " against " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  for (int y = 0; y < made.height; ++y)
    for (int x = 0; x < made.width; ++x) {
      const Rgba a = made.At(x, y), b = expected.At(x, y);
      if (a != b && (a[3] != 0 || b[3] != 0))
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + Text(a) + " against " + Text(b);
    }
  return "";
}

struct Case {
  int side;
  bool sideTexture;
  int left, right;
  bool transparent;
};

class BlockTilesTest : public ::testing::Test {
 protected:
  fs::path folder_ = testing::MakeTempFolder("tessaro-blocks");
  void TearDown() override { fs::remove_all(folder_); }

  static int Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunTool(arguments, out, err, ColumnsQuery());
    EXPECT_EQ(err.str(), "");
    return status;
  }

  // What tessaro-floors --blocks writes for `c`, and the N x N square the
  // faces are cut from, as --imported writes it for the side file alone.
  struct Made {
    fs::path tiles;
    Picture sideSquare;
  };
  Made Convert(const Case& c, const std::string& name) {
    const fs::path in = folder_ / name / "in";
    fs::create_directories(in);
    // Not squares and not N x N: both are stretched; translucent texels included.
    testing::WriteFile((in / "tex.png").string(), testing::RgbaPngOf(testing::TranslucentColours(13, 11)));
    TBitmap side = testing::TranslucentColours(7, 9);
    for (int y = 0; y < side.Height(); ++y)
      for (int x = 0; x < side.Width(); ++x) side.SetPixel(x, y, side.Pixel(x, y) ^ 0x00A05010u);
    if (c.sideTexture) testing::WriteFile((in / "tex_side.png").string(), testing::RgbaPngOf(side));

    const std::vector<std::string> common{"-q", "--format", "png", "--ground", c.transparent ? "transparent" : "white",
                                          "--size", std::to_string(c.side), "--imported"};
    std::vector<std::string> blocks = common;
    const fs::path tiles = folder_ / name / "tiles";
    blocks.insert(blocks.end(), {"--blocks", "--shade", std::to_string(c.left) + "," + std::to_string(c.right), "-o",
                                 tiles.string(), (in / "tex.png").string()});
    if (c.sideTexture) blocks.push_back((in / "tex_side.png").string());
    EXPECT_EQ(Run(blocks), kExitConverted);
    if (!c.sideTexture) return Made{tiles, ReadPng(tiles / "tex_imported.png")};
    std::vector<std::string> alone = common;
    alone.insert(alone.end(), {"-o", (folder_ / name / "alone").string(), (in / "tex_side.png").string()});
    EXPECT_EQ(Run(alone), kExitConverted);
    return Made{tiles, ReadPng(folder_ / name / "alone" / "tex_side_imported.png")};
  }
};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every block and wall pixel is where the placement rule puts it: the top
// face is the floor tile's diamond, each face texel is its side texel
// shaded, every other pixel is the ground. A side file beside the texture
// is taken as its side and not converted on its own.
TEST_F(BlockTilesTest, EveryPixelIsWhereThePlacementRulePutsIt) {
  std::vector<Case> cases;
  for (const int side : {4, 16, 32, 64})
    for (const bool sideTexture : {true, false})
      for (const auto& [left, right] : {std::pair{80, 60}, std::pair{100, 100}, std::pair{0, 0}})
        for (const bool transparent : {false, true}) cases.push_back(Case{side, sideTexture, left, right, transparent});
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.side) + (c.sideTexture ? "-side-" : "-") + std::to_string(c.left) +
                             "-" + std::to_string(c.right) + (c.transparent ? "-clear" : "-white");
    SCOPED_TRACE(name);
    const Made made = Convert(c, name);
    EXPECT_EQ(Names(made.tiles),
              (std::vector<std::string>{"tex_block_lf.png", "tex_block_rf.png", "tex_imported.png", "tex_lf.png",
                                        "tex_rf.png", "tex_wall_left.png", "tex_wall_right.png"}));
    const int n = c.side;
    const Rgba ground = c.transparent ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255};
    const Picture& square = made.sideSquare;
    ASSERT_EQ(square.width, n);

    for (const char* orientation : {"rf", "lf"}) {
      const Picture floor = ReadPng(made.tiles / ("tex_" + std::string(orientation) + ".png"));
      Picture block(2 * n - 2, 2 * n, ground);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < 2 * n - 2; ++x)
          if (OnDiamond(x, y, n)) block.At(x, y) = floor.At(x, y);
      for (int ty = 0; ty < n; ++ty)
        for (int tx = 0; tx < n; ++tx) {
          if (tx <= n - 2) block.At(LeftFace(tx, ty, n).x, LeftFace(tx, ty, n).y) = Shade(square.At(tx, ty), c.left);
          if (tx >= 1) block.At(RightFace(tx, ty, n).x, RightFace(tx, ty, n).y) = Shade(square.At(tx, ty), c.right);
        }
      const std::string file = "tex_block_" + std::string(orientation) + ".png";
      EXPECT_EQ(Difference(ReadPng(made.tiles / file), block), "") << file;
    }

    Picture leftWall(2 * n - 2, 2 * n, ground), rightWall(2 * n - 2, 2 * n, ground);
    for (int ty = 0; ty < n; ++ty)
      for (int tx = 0; tx < n; ++tx) {
        // Each wall looks the way the block face on the other side does.
        leftWall.At(LeftWall(tx, ty, n).x, LeftWall(tx, ty, n).y) = Shade(square.At(tx, ty), c.right);
        rightWall.At(RightWall(tx, ty, n).x, RightWall(tx, ty, n).y) = Shade(square.At(tx, ty), c.left);
      }
    EXPECT_EQ(Difference(ReadPng(made.tiles / "tex_wall_left.png"), leftWall), "");
    EXPECT_EQ(Difference(ReadPng(made.tiles / "tex_wall_right.png"), rightWall), "");
  }
}

}  // namespace
}  // namespace tessaro
