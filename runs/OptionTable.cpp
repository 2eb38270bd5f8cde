/*
 * Keeps one table of options for the front ends, with functions that look options up in it and
 * judge a request by it. An entry joins an option's names, texts and runs with a setter, which
 * help and version go without. A setter parses the value first and stores it in the RunRequest
 * only when it is good; otherwise it returns a RunProblem and leaves the request as it was. How
 * the given options suit each other and the run is judged apart from that, by OptionsProblemFor.
 * The table's order matters, since EntryOf uses the enumerator as an index.
 */
#include "OptionTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "FloorPipeline.h"
#include "OutputFormats.h"
#include "SliceOption.h"
#include "TextCase.h"
#include "TiledForms.h"
#include "TilesetAssembly.h"

namespace tessaro {
namespace {

// The most threads a run takes: more would only wait on the disk.
constexpr unsigned kMaxJobs = 256;

// A whole number in decimal; none when the text holds anything else or the
// number does not fit `Integer` (it is never wrapped into range).
template <typename Integer>
std::optional<Integer> ParseInteger(const std::string& text) {
  Integer value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no plus sign, so " 32" and "+32" are refused, and the
  // locale has no say in what a digit is. A minus sign is read for signed types, so callers check
  // the range themselves.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Each test catches something else: "12px" sets no error but stops at the p, while 99999999999
  // is read to its end and sets an error for a 32-bit int.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// "3A5F0B", "3a5f0b" or "#3A5F0B", as colour pickers and web pages write
// colours.
std::optional<TColor> ParseHexColour(std::string_view text) {
  // Only one # is dropped, so "##3A5F0B" still has seven characters and fails the length test
  // below.
  if (text.starts_with('#')) text.remove_prefix(1);
  // isxdigit is undefined for negative values other than EOF, which a plain char holding a
  // non-ASCII byte can be, hence the cast.
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  TColor value = 0;
  // The result needs no check: six hex digits are known to be there, and they come to 0xFFFFFF at
  // most. "3A5F0B" gives 0x3A5F0B, the first pair in the highest of the three bytes.
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

// A filter for OutputFormatNames, with which MakeTable lists just the formats that can hold a
// transparent ground.
bool KeepsTransparency(const OutputFormatEntry& entry) { return entry.keepsTransparency; }

// Builds the problem the setters share for a malformed value: it carries the text as the user gave
// it and a phrase for what was expected, which the front end puts into words. The empty third
// field is the other option, which matters only for problems between two options.
RunProblem MustBe(Option option, const std::string& value, std::string expected) {
  return RunProblem{Problem::ValueMustBe, option, {}, value, std::move(expected)};
}

// Only an empty value is refused here; whether the folder exists is not looked at, since a missing
// one is allowed.
std::optional<RunProblem> SetOutDir(RunRequest& request, const std::string& value) {
  if (value.empty()) return RunProblem{Problem::NeedsFolder, Option::OutDir, {}, value, {}};
  request.outDir = value;
  return std::nullopt;
}

// The expected names come from the format list itself, so a format added there is both accepted
// and named in the message.
std::optional<RunProblem> SetFormat(RunRequest& request, const std::string& value) {
  const auto format = OutputFormatNamed(value);
  if (!format) return MustBe(Option::Format, value, OutputFormatNames(" or "));
  request.settings.format = *format;
  return std::nullopt;
}

std::optional<RunProblem> SetGround(RunRequest& request, const std::string& value) {
  if (SameIgnoringCase(value, "transparent")) {
    // White goes along with transparency, so the colour is set on this path too.
    request.settings.ground = Ground{true, clWhite};
  } else if (SameIgnoringCase(value, "white")) {
    request.settings.ground = Ground{false, clWhite};
  } else if (const auto colour = ParseHexColour(value)) {
    // The two words are tried before the digits, but the order cannot change the outcome, as
    // neither word is six hex digits.
    request.settings.ground = Ground{false, *colour};
  } else {
    return MustBe(Option::Ground, value, "white, transparent or a colour RRGGBB or #RRGGBB");
  }
  return std::nullopt;
}

// Shared by the size option's help text and its error message, so both state the limits that the
// constants hold.
std::string EvenSides() { return "an even number from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide); }

std::optional<RunProblem> SetSize(RunRequest& request, const std::string& value) {
  const auto side = ParseInteger<int>(value);
  // The first test must come first, since an empty optional may not be dereferenced. Text that is
  // no number and a number that is no offered side get the same message.
  if (!side || !IsOfferedSide(*side)) return MustBe(Option::Size, value, EvenSides());
  request.settings.side = *side;
  return std::nullopt;
}

// The value goes unread, as in the other switches' setters; the parameter is there because every
// entry's setter has the one OptionSetter signature.
std::optional<RunProblem> SetImported(RunRequest& request, const std::string&) {
  request.settings.writeImported = true;
  return std::nullopt;
}

std::optional<RunProblem> SetAllowShort(RunRequest& request, const std::string&) {
  request.settings.allowShort = true;
  return std::nullopt;
}

std::optional<RunProblem> SetBlocks(RunRequest& request, const std::string&) {
  request.settings.blocks = true;
  return std::nullopt;
}

// "LEFT,RIGHT", two whole percentages.
std::optional<RunProblem> SetShade(RunRequest& request, const std::string& value) {
  // Made up front because both ways of failing below return the same problem.
  const auto problem = MustBe(Option::Shade, value, "two percentages from 0 to 100, LEFT,RIGHT");
  const auto comma = value.find(',');
  if (comma == std::string::npos) return problem;
  const auto left = ParseInteger<int>(value.substr(0, comma));
  // A comma at the very end is no trouble: substr at the text's length gives an empty string,
  // which ParseInteger refuses. "80,60,5" fails as well, since the split is at the first comma and
  // "60,5" is no whole number.
  const auto right = ParseInteger<int>(value.substr(comma + 1));
  const auto isPercent = [](const std::optional<int>& percent) { return percent && *percent >= 0 && *percent <= 100; };
  if (!isPercent(left) || !isPercent(right)) return problem;
  // Both halves are known to be good by now, so a bad right half never leaves the left one stored
  // alone. "80,60" gives FaceShade{80, 60}.
  request.settings.shade = FaceShade{*left, *right};
  return std::nullopt;
}

// The name is refused here rather than when files are written, so that the problem can name the
// option it came from.
std::optional<RunProblem> SetTileset(RunRequest& request, const std::string& value) {
  if (!IsTilesetName(value)) return RunProblem{Problem::NameHasFolder, Option::Tileset, {}, value, {}};
  request.tileset = value;
  return std::nullopt;
}

std::optional<RunProblem> SetTerrains(RunRequest& request, const std::string&) {
  request.settings.terrains = true;
  return std::nullopt;
}

std::optional<RunProblem> SetTiledFormat(RunRequest& request, const std::string& value) {
  // Goes by the list of forms in tiled, which also words the message below and the entry's value
  // text.
  const auto format = tiled::FormNamed(value);
  if (!format) return MustBe(Option::TiledFormat, value, tiled::FormNames(" or "));
  request.tiledFormat = *format;
  return std::nullopt;
}

// "LAYER[,LAYER...]": layer names, none of them empty.
std::optional<RunProblem> SetStand(RunRequest& request, const std::string& value) {
  // The names are gathered here first and moved into the request only when all are good, so
  // "tree,,rock" adds nothing, not even tree.
  std::vector<std::string> layers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    // With no comma left the rest of the text is the last name. "tree,rock" gives "tree" from 0 to
    // the comma at 4, then starts at 5 and takes "rock".
    layers.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // Catches an empty value, a doubled comma and a comma at either end: "tree," starts its second
    // name at 5, the text's length, and finds it empty.
    if (layers.back().empty()) return MustBe(Option::Stand, value, "names of layers separated by commas");
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The option may be given more than once, so names are added to those already there. One already
  // listed is skipped, whether it came from an earlier use or from earlier in this value, and the
  // order of first mention is kept.
  for (std::string& layer : layers)
    if (std::find(request.standing.begin(), request.standing.end(), layer) == request.standing.end())
      request.standing.push_back(std::move(layer));
  return std::nullopt;
}

std::optional<RunProblem> SetSlice(RunRequest& request, const std::string& value) {
  // The grid's syntax is left to ParseSliceGrid; the wording below has to name the same three
  // forms.
  const auto grid = ParseSliceGrid(value);
  if (!grid) return MustBe(Option::Slice, value, "WxH, WxH+SPACING or WxH+SPACING+MARGIN in pixels");
  request.settings.slice = *grid;
  return std::nullopt;
}

std::optional<RunProblem> SetJobs(RunRequest& request, const std::string& value) {
  // Read as a signed long, and the limit is cast to match: compared as unsigned, a negative number
  // could turn into a huge one.
  const auto jobs = ParseInteger<long>(value);
  if (!jobs || *jobs < 1 || *jobs > static_cast<long>(kMaxJobs))
    return MustBe(Option::Jobs, value, "a number from 1 to " + std::to_string(kMaxJobs));
  // The cast loses nothing, as the number is from 1 to kMaxJobs here.
  request.jobs = static_cast<unsigned>(*jobs);
  return std::nullopt;
}

std::optional<RunProblem> SetQuiet(RunRequest& request, const std::string&) {
  request.quiet = true;
  return std::nullopt;
}

// The runs that make tiles from pictures, which leaves out runs that convert Tiled maps. Shared by
// the options that change how a picture is cut, laid out or shaded.
const RunModes kPictures = RunMode::Tiles | RunMode::Tileset;

// Entries must be pushed in the order of the Option enumerators, because EntryOf finds them by
// position. This runs while OptionTable's static is being initialised, so nothing here may call
// OptionTable or look up an Option's entry: that would enter the same initialisation again.
std::vector<OptionEntry> MakeTable() {
  // The help lines take their defaults from here and so follow a change to the settings. The
  // manual paragraphs spell their numbers out, so a changed default or limit has to be changed in
  // them by hand.
  const ConversionSettings defaults;
  const std::string transparentFormats = OutputFormatNames(" or ", KeepsTransparency);
  std::vector<OptionEntry> table;
  table.push_back({Option::OutDir, "out-dir", 'o', "DIR", "", RunModes::All(), std::nullopt, "",
                   "write the tiles into DIR (created if missing); default: beside each input",
                   R"(Write the tiles into \fIDIR\fR, created if missing.
Default: beside each input (Tiled maps and tilesets: into the first input's
folder).)",
                   SetOutDir});
  // Applies to per-file tiles alone, so a tileset run refuses it. The phrase about the atlas is
  // the reason NotApplying hands on for that case.
  table.push_back({Option::Format, "format", 0, OutputFormatNames("|"), "", RunMode::Tiles, std::nullopt,
                   "whose atlas is PNG",
                   "output format, in either case; default " + std::string(EntryOf(defaults.format).name),
                   R"(Output format.
BMP files are written at 24 bits per pixel; PNG files are 8-bit RGB, or RGBA
with \fB\-\-ground transparent\fR.
The name may be given in either case (\fBPNG\fR).
Default: bmp.)",
                   SetFormat});
  table.push_back({Option::Ground, "ground", 0, "white|transparent|RRGGBB|#RRGGBB", "Ground", kPictures,
                   std::nullopt, "",
                   "the colour outside the diamond and under transparent texels,\n"
                   "hex digits in either case; default white; transparent keeps\n"
                   "texels as transparent as they are and needs " + transparentFormats,
                   R"(The colour outside the diamond: white, a colour as six hexadecimal digits in
either case, with or without a leading # (quote it in the shell:
\fB\-\-ground '#3A5F0B'\fR), or
transparent (PNG only: the pixels outside the diamond get alpha 0, those
inside the alpha of their texel).
A transparent texel is laid over the colour given, or kept transparent.
Default: white.)",
                   SetGround});
  // Allowed in every run, but the default differs: a Tiled map brings its own tile size, which is
  // why the help names two defaults.
  table.push_back({Option::Size, "size", 0, "N", "Tile size", RunModes::All(), std::nullopt, "",
                   "side of the square the input is scaled to: " + EvenSides() + ";\n"
                   "default " + std::to_string(defaults.side) + ", or a Tiled map's tile size; the tiles are (2N-2)x N\n"
                   "(62x32 for 32)",
                   R"(Side of the square the input is scaled to: an even number from 4 to 1024.
The diamond has \fIN\fR/2 blocks a side.
Default: 32; for a Tiled map, its tile size.)",
                   SetSize});
  table.push_back({Option::Imported, "imported", 0, "", "", RunMode::Tiles, std::nullopt, "",
                   "also write the NxN scaled picture as NAME_imported.EXT",
                   R"(Also write the \fIN\fR\(mu\fIN\fR scaled picture as \fINAME\fR_imported.\fIEXT\fR.)",
                   SetImported});
  table.push_back({Option::AllowShort, "allow-short", 0, "", "", RunModes::All(), std::nullopt, "",
                   "convert empty files and pictures whose data ends early, as the\n"
                   "window does (the missing pixels black in a BMP, left white in a\n"
                   "PNG); by default they fail",
                   R"(Convert empty files and pictures whose data ends early, as the window does:
an empty file gives a white square, the pixels a BMP file lacks are black, the
rows a PNG file lacks are white.
By default such files fail.)",
                   SetAllowShort});
  table.push_back({Option::Blocks, "blocks", 0, "", "Blocks and walls", kPictures, std::nullopt, "",
                   "also write blocks and walls of (2N-2)x 2N: NAME_block_rf, NAME_block_lf\n"
                   "(the floor on top, the side texture on two faces), NAME_wall_left and\n"
                   "NAME_wall_right; the side texture is NAME_side.EXT beside NAME.EXT when\n"
                   "it exists (then not converted on its own), else the texture itself",
                   R"(Also write two blocks and two walls of each texture, tiles of
(2\fIN\fR\-2)\(mu2\fIN\fR pixels (see BLOCKS AND WALLS).)",
                   SetBlocks});
  // The one entry with a needed option: shade means nothing without blocks, and OptionsProblemFor
  // reports that before it looks at the runs.
  table.push_back({Option::Shade, "shade", 0, "LEFT,RIGHT", "Shade", kPictures, Option::Blocks, "",
                   "percent of each colour channel kept on the left and right faces of a\n"
                   "block, from 0 to 100 each; default " + std::to_string(FaceShade{}.left) + "," +
                       std::to_string(FaceShade{}.right) + ";\n"
                   "a wall is shaded as the block face that looks the same way",
                   R"(How much of each colour channel a block's left and right faces keep, in
percent, from 0 to 100 each: \fILEFT\fR for the left face and the right wall,
\fIRIGHT\fR for the right face and the left wall.
Needs \fB\-\-blocks\fR.
Default: 80,60.)",
                   SetShade});
  table.push_back({Option::Tileset, "tileset", 0, "NAME", "Tileset name", RunMode::Tileset, std::nullopt, "",
                   "write one tileset for the map editor Tiled instead: the atlas NAME.png,\n"
                   "the tileset NAME.tsx, a sample map NAME.tmx on the 2N x N isometric grid\n"
                   "and its picture NAME_preview.png; ground default transparent; with\n"
                   "--blocks the tiles are 2N tall, floors bottom-aligned, and the map a room\n"
                   "of each texture",
                   R"(Write one tileset for the map editor Tiled in place of the per-file tiles
(see TILESETS).
The ground is transparent unless \fB\-\-ground\fR says otherwise;
\fB\-\-format\fR and \fB\-\-imported\fR do not apply.
\fINAME\fR is a file name without a folder; the files go into
\fB\-\-out\-dir\fR, or the current folder.)",
                   SetTileset});
  // Its need for the tileset option is not stated as a needed option but follows from its runs:
  // when only per-file tiles are possible, NotApplying answers that the tileset option is missing.
  table.push_back({Option::Terrains, "terrains", 0, "", "Terrains", RunMode::Tileset, std::nullopt, "",
                   "with --tileset: each input is a terrain, named after its file; the tileset\n"
                   "holds every way terrains can meet at a tile's corners and the terrain set\n"
                   "Tiled's terrain brush paints with; NAME_path.EXT is a path (an edge set\n"
                   "paints it on a layer above), NAME_edge.EXT beside NAME.EXT its rim and\n"
                   "NAME_2.EXT ... NAME_9.EXT its variants; with --blocks each terrain's LF\n"
                   "block and walls follow, and the map is painted with a few standing on it",
                   R"(With \fB\-\-tileset\fR: each input is a terrain, named after its file's
stem, and the tileset holds every way the terrains can meet at a tile's four
corners, with the terrain set Tiled's terrain brush paints with (see
TERRAINS).
\fINAME\fR_path.\fIEXT\fR is a path, painted with an edge set on a layer above;
beside a terrain \fINAME\fR.\fIEXT\fR, \fINAME\fR_edge.\fIEXT\fR is its rim and
\fINAME\fR_2.\fIEXT\fR to \fINAME\fR_9.\fIEXT\fR are more floors of it.
Needs two terrains or more, no two inputs of one stem; paths need
\fB\-\-size\fR 8 or more; \fB\-\-slice\fR does not apply.
With \fB\-\-blocks\fR each terrain also has its LF block and its walls.)",
                   SetTerrains});
  // Applies to two modes, so it stays valid while either is still possible. The default shown is
  // read from a fresh RunRequest, as this choice is kept there and not in the conversion settings.
  table.push_back({Option::TiledFormat, "tiled-format", 0, tiled::FormNames("|"), "Tileset files",
                   RunMode::Tileset | RunMode::Map, std::nullopt, "",
                   "the form of the Tiled files: " + tiled::FormChoices() + ";\n"
                   "default " + std::string(tiled::EntryOf(RunRequest{}.tiledFormat).name) +
                       ", or a converted Tiled file's own",
                   R"(The form of the Tiled files a tileset is written in: xml (\fINAME\fR.tsx and
\fINAME\fR.tmx) or json (\fINAME\fR.tsj and \fINAME\fR.tmj, read by Phaser,
Excalibur, Godot importers and most web engines).
Default: xml; for converted Tiled maps and tilesets, each file's own form.)",
                   SetTiledFormat});
  // The only entry for map runs alone, which NotApplying has a problem of its own for.
  table.push_back({Option::Stand, "stand", 0, "LAYER[,LAYER...]", "Stands", RunMode::Map, std::nullopt, "",
                   "stand up what a converted map's layers LAYER show (tree, rock, fence,\n"
                   "character): touching cells make one upright object on the isometric map,\n"
                   "in one object layer 'standing' drawn over the ground; so do the layers\n"
                   "whose boolean property stand is true",
                   R"(Stand up what the named layers of a converted Tiled map show, instead of
laying it flat (see STANDING OBJECTS).
Given more than once, the names add up.
The tile layers' standing cells that touch, on any standing layer, make one
object; each stands upright at the middle of its bottom row, nearer objects
over farther ones, in one object layer \fBstanding\fR drawn after every
other layer, its pictures in \fIMAP\fR_standing.png.
Layers whose boolean custom property \fBstand\fR is true stand as well; a
tile whose own \fBstand\fR is false lies flat on a standing layer, one whose
\fBstand\fR is true stands on any layer.
A name the map has no layer of is a usage error.
Applies to Tiled maps only.)",
                   SetStand});
  table.push_back({Option::Slice, "slice", 0, "WxH[+SPACING[+MARGIN]]", "Cut sheets into cells", kPictures,
                   std::nullopt, "",
                   "cut each input into cells of WxH pixels (SPACING between cells, MARGIN\n"
                   "around them), row by row; each whole cell is a texture NAME_rROW_cCOL",
                   R"(Cut each input into cells of \fIW\fR\(mu\fIH\fR pixels first, with
\fISPACING\fR pixels between neighbouring cells and \fIMARGIN\fR pixels
around them all (both 0 unless given), row by row from the top left.
Each whole cell is a texture named \fINAME\fR_r\fIROW\fR_c\fICOL\fR (rows
and columns from 0), converted exactly as that cell cut out into a file of its
own; cells cut short by the right or bottom edge are skipped and counted in
the summary line.
Works with every output, \fB\-\-tileset\fR included.
A sheet is read once, keeping only the pixels the cells' scaling takes, never
the whole sheet; a sheet whose cells would keep more than 16777216 pixels, or
become more than 134217728 pixels of squares and tiles, is refused before its
pixels are read.)",
                   SetSlice});
  // The help takes its limit from kMaxJobs, the same constant SetJobs checks against.
  table.push_back({Option::Jobs, "jobs", 'j', "N", "", RunModes::All(), std::nullopt, "",
                   "files converted at once, from 1 to " + std::to_string(kMaxJobs) + ";\n"
                   "default: the number of cores",
                   R"(Convert up to \fIN\fR files at once (1 to 256).
Default: the number of cores.)",
                   SetJobs});
  table.push_back({Option::Quiet, "quiet", 'q', "", "", RunModes::All(), std::nullopt, "",
                   "no progress bar and no summary line",
                   R"(No progress bar and no summary line.
The bar is drawn on standard error only when it is a terminal and more than
one file is converted; it takes the terminal's width, follows a resize and
never wraps.)",
                   SetQuiet});
  // This entry and the next have no setter, so a caller must answer them before it calls through
  // the pointer.
  table.push_back({Option::Help, "help", 'h', "", "", RunModes::All(), std::nullopt, "", "show this help",
                   "Print the usage and exit.", nullptr});
  table.push_back({Option::Version, "version", 0, "", "", RunModes::All(), std::nullopt, "", "show the version",
                   "Print the version and exit.", nullptr});
  return table;
}

// The problem of an option given for runs it does not apply to.
RunProblem NotApplying(const OptionEntry& entry, RunModes possible) {
  // The cases run from the most telling to the most general, and the first that fits wins: stand
  // in a tileset run is said to be only for maps, not to clash with the tileset.
  if (entry.runs == RunModes(RunMode::Map)) return RunProblem{Problem::OnlyForMaps, entry.option, {}, {}, {}};
  // Only Tiled files are being converted, so an option for pictures, such as format, has nothing
  // to act on.
  if (possible == RunModes(RunMode::Map)) return RunProblem{Problem::NotForTiledFiles, entry.option, {}, {}, {}};
  if (possible == RunModes(RunMode::Tileset))
    return RunProblem{Problem::NotWith, entry.option, Option::Tileset, {}, std::string(entry.whyNotInTileset)};
  // What applies only to a tileset needs one.
  return RunProblem{Problem::NeedsOption, entry.option, Option::Tileset, {}, {}};
}

}  // namespace

// Built on the first call, which the language makes happen once even with several threads, and
// kept until the program ends. The span, and the entries the lookups below hand out, therefore
// stay valid.
std::span<const OptionEntry> OptionTable() {
  static const std::vector<OptionEntry> table = MakeTable();
  return table;
}

// Size is enumerator 3 and so has to be the fourth entry. The index is not checked, so an
// enumerator without an entry would read past the table or get another option's entry.
const OptionEntry& EntryOf(Option option) { return OptionTable()[static_cast<std::size_t>(option)]; }

// The match is exact, case included, and the name comes without its dashes.
const OptionEntry* OptionNamed(std::string_view name) {
  for (const OptionEntry& entry : OptionTable())
    if (entry.name == name) return &entry;
  return nullptr;
}

// Zero marks an entry that has no short name. Without the test for it, asking for 0 would find
// format, the first such entry.
const OptionEntry* OptionWithShortName(char shortName) {
  for (const OptionEntry& entry : OptionTable())
    if (shortName != 0 && entry.shortName == shortName) return &entry;
  return nullptr;
}

// A switch is known by its empty value text, so an option that takes a value must have one in its
// entry.
bool TakesValue(const OptionEntry& entry) { return !entry.value.empty(); }

// Goes over the table twice so that a missing needed option comes first: shade without blocks in a
// map run is told to add blocks, not that it is no use for Tiled files.
std::optional<RunProblem> OptionsProblemFor(const RunRequest& request, RunModes possible) {
  // What an option needs is said first: it holds whatever the run.
  for (const OptionEntry& entry : OptionTable())
    if (request.Given(entry.option) && entry.needs && !request.Given(*entry.needs))
      return RunProblem{Problem::NeedsOption, entry.option, *entry.needs, {}, {}};
  // One mode in common is enough, so an option is refused only when no run still possible could
  // use it.
  for (const OptionEntry& entry : OptionTable())
    if (request.Given(entry.option) && (entry.runs & possible).Empty()) return NotApplying(entry, possible);
  return std::nullopt;
}

}  // namespace tessaro
