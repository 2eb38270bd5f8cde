// The fuzzers' judgement of an input, checked on its own: how a bundle is
// cut into files, how a run on it ends, and which faults of written files
// the read-back catches. The replayed findings (FuzzRegressionsTest.cpp)
// can only fail if these do their part.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "BundleConversion.h"
#include "ImageError.h"
#include "TiledWriting.h"
#include "MemoryMapFiles.h"
#include "PngFixture.h"
#include "TiledBundle.h"
#include "WrittenFiles.h"

namespace tessaro::fuzzing {
namespace {

// A BundleFile that can be compared and printed, so that EXPECT_EQ takes whole lists of files and
// shows both when they differ. PrintToString escapes the line breaks, which are what most of these
// cases turn on.
struct Split {
  std::string name;
  std::string bytes;
  bool input;
  friend bool operator==(const Split&, const Split&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Split& split) {
    return out << (split.input ? "input " : "file ") << split.name << ": " << ::testing::PrintToString(split.bytes);
  }
};

// Keeps the bundle's order, so a comparison also fails when the right files come out in the wrong
// order.
std::vector<Split> FilesOf(const Bundle& bundle) {
  std::vector<Split> files;
  for (const BundleFile& file : bundle.files) files.push_back(Split{file.name, file.bytes, file.input});
  return files;
}

TEST(SplitBundle, CutsAtHeaderLinesOnly) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<Split> files;
  };
  // In the second case "<map/>" fills bytes 0 to 5 and the break at 6 belongs to the header, so
  // the file ends without it. In "#file a\n#file b\nB" the break at 7 ends one header and begins
  // the next: the part after the first header starts at 8, the end found is 7, and raising it to 8
  // leaves the file 'a' empty.
  const Case cases[] = {
      {"no header", "<map/>\n", {{"first.tmx", "<map/>\n", true}}},
      {"files after the input",
       "<map/>\n#file t.tsx\n<tileset/>\n#file art/t.png\nPNG",
       {{"first.tmx", "<map/>", true}, {"t.tsx", "<tileset/>", false}, {"art/t.png", "PNG", false}}},
      {"a header first",
       "#input t.tsx\n<tileset/>\n#input u.tsx\nU",
       {{"t.tsx", "<tileset/>", true}, {"u.tsx", "U", true}}},
      {"lines of '#' that are no headers",
       "a\n#ff00ff\n#file\n#files x\nb",
       {{"first.tmx", "a\n#ff00ff\n#file\n#files x\nb", true}}},
      {"an empty file before a header", "#file a\n#file b\nB", {{"a", "", false}, {"b", "B", false}}},
      {"a header at the end", "x\n#file a", {{"first.tmx", "x", true}, {"a", "", false}}},
      {"a name with spaces", "x\n#file my art/t 1.png\n", {{"first.tmx", "x", true}, {"my art/t 1.png", "", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bundle bundle = SplitBundle(c.text, "first.tmx");
    EXPECT_EQ(FilesOf(bundle), c.files);
    // None of these texts starts with an options line, so nothing may set an option by accident.
    EXPECT_FALSE(bundle.side);
    EXPECT_FALSE(bundle.form);
  }
}

TEST(SplitBundle, TakesTheRunsOptionsFromTheFirstLine) {
  // The two commas in a row yield an empty layer name between the others, which must be kept and
  // not dropped.
  const Bundle given = SplitBundle("#options size=16 form=json stand=Props,,Crowns\n<map/>", "first.tmx");
  EXPECT_EQ(given.side, 16);
  EXPECT_EQ(given.form, tiled::Form::Json);
  EXPECT_EQ(given.standing, (std::vector<std::string>{"Props", "", "Crowns"}));
  EXPECT_EQ(FilesOf(given), (std::vector<Split>{{"first.tmx", "<map/>", true}}));

  // The number parses as 1 but stops at the 'x', and a side counts only when the whole word is
  // used up. The word 'colour' matches no option and is passed over.
  const Bundle unknown = SplitBundle("#options size=1x form=png colour\n<map/>", "first.tmx");
  EXPECT_FALSE(unknown.side);
  EXPECT_FALSE(unknown.form);

  // Only on the first line.
  const Bundle later = SplitBundle("<map/>\n#options size=16\n", "first.tmx");
  EXPECT_FALSE(later.side);
  // The line stays in the file, its break included: it starts with '#' but is no header, so
  // nothing cuts the text there.
  EXPECT_EQ(FilesOf(later), (std::vector<Split>{{"first.tmx", "<map/>\n#options size=16\n", true}}));
}

TEST(FirstPartName, IsAMapOfTheFuzzersForm) {
  EXPECT_EQ(FirstPartName(tiled::Form::Xml), "map.tmx");
  EXPECT_EQ(FirstPartName(tiled::Form::Json), "map.tmj");
}

// Two 8x8 tiles side by side, as a BMP picture.
std::string TilesBmp() {
  TBitmap picture(16, 8);
  // The first colour value changes at column 8, which gives each tile its own colour, and the last
  // rises by 10 a row to 70, well within a byte.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      picture.SetPixel(x, y, RGBColour(x < 8 ? 200 : 20, 90, static_cast<std::uint8_t>(10 * y)));
  const testing::Bytes bytes = testing::UncompressedBmp(picture, 24);
  return {bytes.begin(), bytes.end()};
}

// Puts a map, its external tileset and the tileset's picture into one bundle text. Options must be
// empty or end in a line break, as the map follows at once. The picture comes last and runs to the
// end of the text, so its bytes must not contain a line that reads as a header. The first cell is
// 2^31 + 1, tile 1 with the top bit set, which the Tiled format uses for a horizontal flip.
std::string MapBundle(const std::string& options, const std::string& picture) {
  return options +
         "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
         "<tileset firstgid=\"1\" source=\"t.tsx\"/>"
         "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">2147483649,2</data></layer>"
         "</map>\n#file t.tsx\n"
         "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" columns=\"2\">"
         "<image source=\"art/t.bmp\" width=\"16\" height=\"8\"/></tileset>\n#file art/t.bmp\n" +
         picture;
}

TEST(ConvertBundle, AMapThatConvertsIsWrittenAndReadBackWithoutFindings) {
  const BundleOutcome own = ConvertBundle(SplitBundle(MapBundle("", TilesBmp()), "map.tmx"));
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(own.findings.empty()) << own.findings.front();
  EXPECT_TRUE(own.refusals.empty());
  // The picture goes in as a BMP and comes out as a PNG, beside the map and not in the art folder
  // it was read from.
  EXPECT_EQ(own.written, (std::vector<std::string>{"map.tmx", "t.tsx", "t.png"}));

  // The input is still XML: the option changes the form written, and with it the extensions of
  // both texts.
  const BundleOutcome json = ConvertBundle(SplitBundle(MapBundle("#options form=json\n", TilesBmp()), "map.tmx"));
  EXPECT_TRUE(json.findings.empty()) << json.findings.front();
  EXPECT_EQ(json.written, (std::vector<std::string>{"map.tmj", "t.tsj", "t.png"}));
}

TEST(ConvertBundle, ARefusedInputIsARefusalWithItsReasonNotAFinding) {
  // These nine bytes start like a BMP but are shorter than its 14-byte file header, so the picture
  // fails while being read and the reason ends up in the refusal.
  const BundleOutcome outcome = ConvertBundle(SplitBundle(MapBundle("", "BM broken"), "map.tmx"));
  EXPECT_TRUE(outcome.findings.empty()) << outcome.findings.front();
  EXPECT_EQ(outcome.refusals,
            (std::vector<std::string>{"the tileset picture art/t.bmp cannot be read: Stream read error"}));
  // The map and tileset texts are sound, yet one unreadable picture keeps every file from being
  // written.
  EXPECT_TRUE(outcome.written.empty());
}

// A refusal may quote the input, whatever it says: only the run's own
// words for an unexpected failure are a finding.
TEST(ConvertBundle, ARefusalQuotingTheWordsOfAnUnexpectedFailureIsNoFinding) {
  std::string bundle = MapBundle("", TilesBmp());
  // The count must be the length of the text searched for, here 13 characters. If MapBundle
  // changes and the text is no longer found, replace throws std::out_of_range and the test fails
  // instead of passing on an unchanged map.
  bundle.replace(bundle.find("name=\"ground\""), 13, "name=\"internal error: Out of memory\"");
  bundle.replace(bundle.find("encoding=\"csv\""), 14, "encoding=\"Unknown error\"");
  const BundleOutcome outcome = ConvertBundle(SplitBundle(bundle, "map.tmx"));
  EXPECT_TRUE(outcome.findings.empty()) << outcome.findings.front();
  EXPECT_EQ(outcome.refusals, (std::vector<std::string>{"the layer 'internal error: Out of memory' has broken data: "
                                                        "its encoding 'Unknown error' is unknown"}));
}

// As on a disk: a reference to a folder opens no file, though the bundle
// holds a file of that name.
TEST(ConvertBundle, APathEndingInAFolderNamesNoFile) {
  std::string bundle = MapBundle("", TilesBmp());
  // The reference comes out as "t.tsx/", as the refusal below shows, and the bundle's file is
  // renamed to just that. The names therefore match, and it is the trailing slash alone that makes
  // the file unreadable.
  bundle.replace(bundle.find("source=\"t.tsx\""), 14, "source=\"t.tsx/.\"");
  bundle.replace(bundle.find("#file t.tsx\n"), 12, "#file t.tsx/\n");
  const BundleOutcome outcome = ConvertBundle(SplitBundle(bundle, "map.tmx"));
  EXPECT_EQ(outcome.refusals,
            (std::vector<std::string>{"the tileset t.tsx/ cannot be read: Cannot open file t.tsx/: Is a directory"}));
}

// As the tool's disk serves them.
TEST(MemoryMapFiles, ServesFilesByThePathsTheSystemWouldRead) {
  const std::vector<BundleFile> bundle{{"maps/t.tsx", "<tileset/>", false}, {"art/t.png", "PNG", false}};
  MemoryMapFiles files(bundle);
  EXPECT_EQ(files.ReadText("maps/t.tsx"), "<tileset/>");
  // The length 15 keeps the NUL and the four characters after it in the string. The system ends a
  // path at the first NUL, so this must open maps/t.tsx.
  EXPECT_EQ(files.ReadText(std::string("maps/t.tsx\0.png", 15)), "<tileset/>");
  EXPECT_EQ(files.OpenPicture("art/t.png")->Size(), 3u);
  // A file is found by its whole path, not by its last part.
  EXPECT_THROW(files.ReadText("t.tsx"), ImageError);
  EXPECT_THROW(files.ReadText("maps/t.tsx/."), ImageError);
  // Names are recorded as they were asked for, so one file read under two names appears twice,
  // while the two requests that threw leave no trace.
  EXPECT_EQ(files.Served(), (std::set<std::string>{"maps/t.tsx", std::string("maps/t.tsx\0.png", 15), "art/t.png"}));
}

TEST(ConvertBundle, MapsOfOneNameAreRefusedAsTheToolRefusesThem) {
  // A map without cells or tilesets converts without any other file, which leaves the clash of
  // names as the one reason to refuse.
  const std::string map = "<map orientation=\"orthogonal\" width=\"0\" height=\"0\" tilewidth=\"8\" tileheight=\"8\"/>";
  // Outputs go into one folder, so a/map.tmx loses its folder and meets the first map's name.
  const BundleOutcome outcome = ConvertBundle(SplitBundle(map + "\n#input a/map.tmx\n" + map, "map.tmx"));
  EXPECT_EQ(outcome.refusals, (std::vector<std::string>{"two outputs would be named map.tmx"}));
  EXPECT_TRUE(outcome.written.empty());
}

// The files of a sound run, printed by the product's writers: a map on an
// external tileset of two tiles, and its picture.
// Public: the cases spoil them through lambdas.
class WrittenFilesTest : public ::testing::Test {
 public:
  tiled::Map map_;
  tiled::Tileset tileset_;
  std::vector<WrittenFile> files_;
  WrittenExpectations expected_{{"m.tmx"}, std::nullopt};

  // Besides the framework, the table of faults below calls this before each case. It must
  // therefore reset every member a case can change, or one fault would carry over into the next.
  void SetUp() override {
    expected_ = {{"m.tmx"}, std::nullopt};
    tileset_ = {};
    map_ = {};
    tileset_.name = "t";
    tileset_.tileWidth = tileset_.tileHeight = 8;
    tileset_.tileCount = 2;
    tileset_.columns = 2;
    // The size must agree with the picture that Write makes, and 16 / 8 gives the two columns
    // declared above.
    tileset_.image = tiled::TilesetImage{"t.png", 16, 8, {}};
    map_.orientation = "isometric";
    map_.width = 2;
    map_.height = 1;
    map_.tileWidth = 16;
    map_.tileHeight = 8;
    // The tileset itself stays empty here because the map names it by its source; the check has to
    // find it among the written files.
    map_.tilesets = {tiled::MapTileset{1, "t.tsx", {}}};
    tiled::Layer layer;
    layer.name = "ground";
    layer.width = 2;
    layer.height = 1;
    // With a first id of 1 and two tiles, 1 and 2 are the ids the tileset holds.
    layer.cells = {1, 2};
    map_.layers = {layer};
    Write();
  }

  // Prints the files afresh from map_ and tileset_, so a case that changes either must call this
  // afterwards. It also replaces edits made to files_ directly, and the picture is t.png at 16x8
  // whatever the tileset says.
  void Write() {
    std::ostringstream map;
    tiled::WriteMap(map_, tiled::Form::Xml, map);
    std::ostringstream tileset;
    tiled::WriteTileset(tileset_, tiled::Form::Xml, tileset);
    files_ = {{"m.tmx", map.str()}, {"t.tsx", tileset.str()}, Picture("t.png", 16, 8)};
  }

  static WrittenFile Picture(const std::string& name, int width, int height) {
    const testing::Bytes bytes = testing::PngOf(TBitmap(width, height, RGBColour(1, 2, 3)));
    return {name, {bytes.begin(), bytes.end()}};
  }

  // The name must be one in files_, as the result of the search is dereferenced unchecked. A file
  // that a case has renamed is found under its new name.
  WrittenFile& File(const std::string& name) {
    return *std::find_if(files_.begin(), files_.end(), [&](const WrittenFile& file) { return file.name == name; });
  }
};

TEST_F(WrittenFilesTest, SoundFilesHaveNoProblems) {
  // The cases below rest on this: a fault shows as one only because the unspoilt files give no
  // problem.
  EXPECT_EQ(ProblemsOfWrittenFiles(files_, expected_), std::vector<std::string>{});
}

TEST_F(WrittenFilesTest, EachFaultOfAWrittenFileIsAProblemNamingIt) {
  struct Case {
    std::string name;
    std::function<void(WrittenFilesTest&)> spoil;
    std::string problem;  // how one of the problems starts
  };
  // Cutting the picture to 40 bytes keeps the 8-byte signature and the 25-byte header chunk, so it
  // still counts as a PNG and fails in decoding. The space put before "/>" leaves the XML's
  // meaning alone, so that text reads back and differs only when printed again.
  const Case cases[] = {
      {"a picture cut short", [](WrittenFilesTest& t) { t.File("t.png").bytes.resize(40); },
       "t.png: the picture does not decode: "},
      {"a picture of another size", [](WrittenFilesTest& t) { t.File("t.png") = Picture("t.png", 16, 16); },
       "t.tsx: declares its picture 16x8, but t.png is 16x16"},
      {"a picture no tileset shows", [](WrittenFilesTest& t) { t.files_.push_back(Picture("u.png", 2, 2)); },
       "u.png: no tileset written beside it shows this picture"},
      {"a picture not written",
       [](WrittenFilesTest& t) {
         // Write still makes t.png, so the tileset's reference leads nowhere and t.png is left
         // unshown: one fault, two problems.
         t.tileset_.image->source = "v.png";
         t.Write();
       },
       "t.tsx: shows the picture 'v.png', which is not a picture written beside it"},
      {"a tileset not written", [](WrittenFilesTest& t) { t.File("t.tsx").name = "u.tsx"; },
       "m.tmx: refers to the tileset 't.tsx', which is not a tileset written beside it"},
      {"a cell beyond the tilesets",
       [](WrittenFilesTest& t) {
         // The tileset covers ids 1 and 2, so 3 is the first beyond it.
         t.map_.layers[0].cells[1] = 3;
         t.Write();
       },
       "m.tmx: shows a tile its tilesets do not hold: "},
      {"a text that does not read", [](WrittenFilesTest& t) { t.File("t.tsx").bytes.resize(20); },
       "t.tsx: does not read back: "},
      {"a text not as the writer prints it",
       [](WrittenFilesTest& t) { t.File("t.tsx").bytes.insert(t.File("t.tsx").bytes.find("/>"), " "); },
       "t.tsx: prints differently once read back, at byte "},
      {"a map announced as a tileset", [](WrittenFilesTest& t) { t.expected_.maps.clear(); },
       "m.tmx: is a map, announced as a tileset"},
      {"a tileset announced as a map", [](WrittenFilesTest& t) { t.expected_.maps.insert("t.tsx"); },
       "t.tsx: is a tileset, announced as a map"},
      {"a name that is a path", [](WrittenFilesTest& t) { t.File("t.png").name = "../t.png"; },
       "../t.png: is not a plain file name, so it is not written into the output folder"},
      {"a form not asked for", [](WrittenFilesTest& t) { t.expected_.form = tiled::Form::Json; },
       "m.tmx: is not written in the form asked for, json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.spoil(*this);
    const std::vector<std::string> problems = ProblemsOfWrittenFiles(files_, expected_);
    // One match is enough, because a fault can cause further problems: a picture that does not
    // decode is also missing for its tileset. Just the start is compared, as some problems end in
    // a reader's own message.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
      return problem.starts_with(c.problem);
    })) << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace tessaro::fuzzing
