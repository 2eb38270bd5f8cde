/*
 * Checks the files that one conversion wrote and returns a line for each fault found. The work is
 * done in the constructor of WrittenFilesCheck: a first pass takes each file alone, decoding PNGs
 * and reading the other texts back, and files the results by name. The passes after it follow the
 * references from tilesets to pictures and from maps to tilesets through those tables, so they
 * cannot run until every file has been read. Unshown pictures are looked for last, since tilesets
 * embedded in maps also mark pictures as shown. An ImageError becomes a problem of its file, and
 * the check goes on.
 */
#include "WrittenFiles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <sstream>

#include "ByteSource.h"
#include "ImageError.h"
#include "MapConversion.h"
#include "MapFileProvider.h"
#include "TiledReading.h"
#include "TiledWriting.h"
#include "PictureSampling.h"
#include "PngReader.h"
#include "TilesetConversion.h"

namespace tessaro::fuzzing {
namespace {

// A decoded picture is sampled down to this many pixels a side: every row
// is still decoded and checked, but none is kept whole.
constexpr int kSampledSide = 64;
// How much of a text either side of a difference the problem shows.
constexpr std::size_t kShownAround = 40;

// The span points into the text without copying it, so the text must outlive it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Where two texts first differ, with a little of each there.
std::string FirstDifference(const std::string& written, const std::string& again) {
  // With both ends given, the search stops at the end of the shorter text. A text that is the
  // beginning of the other differs at its own length, which substr still accepts as a start.
  const auto [stop, ignored] = std::mismatch(written.begin(), written.end(), again.begin(), again.end());
  const auto at = static_cast<std::size_t>(stop - written.begin());
  // The comparison keeps the unsigned subtraction from wrapping near the start. A difference at
  // byte 100 shows bytes 60 to 139, one at byte 10 shows bytes 0 to 79.
  const std::size_t from = at < kShownAround ? 0 : at - kShownAround;
  return "at byte " + std::to_string(at) + ": written \"" + written.substr(from, 2 * kShownAround) +
         "\", printed again \"" + again.substr(from, 2 * kShownAround) + "\"";
}

// The tool writes every file into one folder under its name.
bool IsPlainFileName(const std::string& name) {
  // A slash would lead into another folder, and a system call would end the name at a NUL.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Prints in the form the text was read in, not the one asked for, so a wrong form is reported once
// and not also as a difference in print.
std::string PrintedAgain(const tiled::TiledFile& read) {
  std::ostringstream out;
  if (const auto* map = std::get_if<tiled::Map>(&read.content))
    tiled::WriteMap(*map, read.form, out);
  else
    tiled::WriteTileset(std::get<tiled::Tileset>(read.content), read.form, out);
  return out.str();
}

class WrittenFilesCheck {
 public:
  WrittenFilesCheck(const std::vector<WrittenFile>& files, const WrittenExpectations& expected);

  // Gives the list away, so it can be called only on an object that is about to end.
  std::vector<std::string> Problems() && { return std::move(problems_); }

 private:
  void DecodePicture(const WrittenFile& file);
  void ReadBack(const WrittenFile& file);
  void CheckImage(const std::string& owner, const tiled::Tileset& tileset);
  void CheckMap(const std::string& name, const tiled::Map& map);
  void Problem(const std::string& name, const std::string& what) { problems_.push_back(name + ": " + what); }

  const WrittenExpectations& expected_;
  std::map<std::string, PictureSize> pictures_;  // as each decoded picture declares its size
  // Names resolved against the file that refers to them, so that they compare with the keys of
  // pictures_.
  std::set<std::string> namedPictures_;
  std::map<std::string, tiled::Map> maps_;
  std::map<std::string, tiled::Tileset> tilesets_;
  std::vector<std::string> problems_;
};

WrittenFilesCheck::WrittenFilesCheck(const std::vector<WrittenFile>& files, const WrittenExpectations& expected)
    : expected_(expected) {
  for (const WrittenFile& file : files) {
    // A bad name does not end the check: the contents are still judged below.
    if (!IsPlainFileName(file.name))
      Problem(file.name, "is not a plain file name, so it is not written into the output folder");
    // The bytes decide, not the extension. A PNG that has lost its signature is read as a text and
    // reported as not reading back.
    if (HasPngSignature(BytesOf(file.bytes)))
      DecodePicture(file);
    else
      ReadBack(file);
  }
  for (const auto& [name, tileset] : tilesets_) CheckImage(name, tileset);
  for (const auto& [name, map] : maps_) CheckMap(name, map);
  for (const auto& [name, size] : pictures_)
    if (!namedPictures_.contains(name)) Problem(name, "no tileset written beside it shows this picture");
}

void WrittenFilesCheck::DecodePicture(const WrittenFile& file) {
  PictureSize declared;
  // The reader hands the picture's full size to this callback when it asks for the sampling limit.
  // That is the one place the size is noted, as the picture itself is sampled down.
  const PngReader reader(SamplingWithin([&declared](PictureSize size) {
                           declared = size;
                           return SampleLimit{kSampledSide, kSampledSide};
                         }),
                         ReadRules{.refuseShort = true, .keepTransparency = true});
  MemorySource source(BytesOf(file.bytes));
  try {
    reader.Read(source);
  } catch (const ImageError& error) {
    Problem(file.name, std::string("the picture does not decode: ") + error.what());
    return;
  }
  // Not reached by a broken picture, so its tileset will report it as missing too.
  pictures_.emplace(file.name, declared);
}

void WrittenFilesCheck::ReadBack(const WrittenFile& file) {
  tiled::TiledFile read;
  try {
    read = tiled::ReadTiledFile(file.bytes);
  } catch (const ImageError& error) {
    Problem(file.name, std::string("does not read back: ") + error.what());
    return;
  }
  if (expected_.form && read.form != *expected_.form)
    Problem(file.name, "is not written in the form asked for, " + std::string(tiled::EntryOf(*expected_.form).name));
  const bool map = std::holds_alternative<tiled::Map>(read.content);
  // Compares what the text is with what it was announced as, so a mismatch is caught in both
  // directions.
  if (map != expected_.maps.contains(file.name))
    Problem(file.name, map ? "is a map, announced as a tileset" : "is a tileset, announced as a map");
  // Has to come before the content is moved from below, since it prints that content.
  if (const std::string again = PrintedAgain(read); again != file.bytes)
    Problem(file.name, "prints differently once read back, " + FirstDifference(file.bytes, again));
  // Filed by what it turned out to be, so references to it are checked even when it was announced
  // wrongly.
  if (map)
    maps_.emplace(file.name, std::get<tiled::Map>(std::move(read.content)));
  else
    tilesets_.emplace(file.name, std::get<tiled::Tileset>(std::move(read.content)));
}

// The owner is the file whose folder the picture's source is relative to: the tileset's own, or
// the map's for a tileset embedded in it.
void WrittenFilesCheck::CheckImage(const std::string& owner, const tiled::Tileset& tileset) {
  if (!tileset.image) {
    Problem(owner, "a tileset without a picture");
    return;
  }
  const std::string picture = maps::ResolvedReference(owner, tileset.image->source);
  const auto found = pictures_.find(picture);
  if (found == pictures_.end()) {
    Problem(owner, "shows the picture '" + tileset.image->source + "', which is not a picture written beside it");
    return;
  }
  // Marked before the sizes are compared, so a picture of the wrong size is not reported as
  // unshown as well.
  namedPictures_.insert(picture);
  const PictureSize declared{static_cast<std::uint64_t>(tileset.image->width),
                             static_cast<std::uint64_t>(tileset.image->height)};
  if (declared.width != found->second.width || declared.height != found->second.height)
    Problem(owner, "declares its picture " + std::to_string(declared.width) + "x" + std::to_string(declared.height) +
                       ", but " + picture + " is " + std::to_string(found->second.width) + "x" +
                       std::to_string(found->second.height));
}

void WrittenFilesCheck::CheckMap(const std::string& name, const tiled::Map& map) {
  std::vector<maps::TilesetPlacement> placements;
  for (const tiled::MapTileset& reference : map.tilesets) {
    const tiled::Tileset* tileset = &reference.tileset;
    if (reference.source.empty()) {
      CheckImage(name, reference.tileset);
    } else {
      const auto found = tilesets_.find(maps::ResolvedReference(name, reference.source));
      if (found == tilesets_.end()) {
        Problem(name, "refers to the tileset '" + reference.source + "', which is not a tileset written beside it");
        // Without this tileset's range of ids its cells would look like faults of their own, so
        // the map is judged no further.
        return;
      }
      tileset = &found->second;
    }
    placements.push_back(
        maps::TilesetPlacement{reference.firstGid, maps::DeclaredTileCount(*tileset), tileset->tileWidth, 0, nullptr});
  }
  try {
    // Called for its refusal alone. A tileset of two tiles placed at id 1 covers ids 1 and 2, so a
    // cell of 3 throws.
    maps::SurveyMap(map, placements);
  } catch (const ImageError& error) {
    Problem(name, std::string("shows a tile its tilesets do not hold: ") + error.what());
  }
}

}  // namespace

std::vector<std::string> ProblemsOfWrittenFiles(const std::vector<WrittenFile>& files,
                                                const WrittenExpectations& expected) {
  return WrittenFilesCheck(files, expected).Problems();
}

}  // namespace tessaro::fuzzing
