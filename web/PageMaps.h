#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BandedFiles.h"
#include "ChosenRole.h"
#include "MapFileProvider.h"
#include "MapRun.h"
#include "PageConversion.h"
#include "PageKit.h"

namespace tessaro {

// One line the page shows under the maps: why a chosen Tiled file
// converted to nothing, or what its conversion leaves out, in the tool's
// words.
struct PageMapLine {
  std::string file;
  std::string text;
  bool failure = false;
};

// The files a map or tileset refers to, found among the chosen files by
// name alone: the browser gives no folders.
class ChosenMapFiles final : public maps::MapFileProvider {
 public:
  ChosenMapFiles(const std::vector<std::string>& fileNames, SourceOpener open);

  std::string ReadText(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenPicture(const std::string& path) override;

 private:
  std::size_t IndexOf(const std::string& path) const;

  const std::vector<std::string>& fileNames_;
  SourceOpener open_;
};

// The chosen maps and tilesets of Tiled converted whole, exactly as
// `tessaro-floors -o DIR` converts them when given the chosen Tiled files:
// each keeps its own tile size and file form, and every output is named as
// the tool names it. Pictures that their tilesets show are theirs; every
// other picture chosen with them is a texture as ever.
class PageMaps {
 public:
  // Tells the Tiled files by their first bytes, as the tool tells its
  // inputs, and reads them whole with the tilesets they refer to; no
  // picture is read yet. A later chosen file of an earlier one's name is
  // refused as the tool refuses two inputs of one output name. Never throws.
  PageMaps(std::vector<std::string> fileNames, const SourceOpener& open);
  // The run reads through files_, which reads the names held here.
  PageMaps(const PageMaps&) = delete;
  PageMaps& operator=(const PageMaps&) = delete;

  bool Any() const { return !inputs_.empty(); }
  const std::vector<ChosenRole>& Roles() const { return roles_; }

  // The chosen maps' layers that could stand, each name once (standing by
  // itself when its own property says so in every map that has it), and
  // the names chosen to stand, as the tool's --stand takes them: Convert
  // converts with them.
  const std::vector<maps::LayerToStand>& Layers() const { return layers_; }
  void Stand(std::vector<std::string> layers) { standing_ = std::move(layers); }

  // Every file the tool writes for them, under its names, or why the whole
  // conversion stopped. Never throws.
  PageConversion Convert();

  // The same conversion made with the page's workers: BeginBandedConvert
  // converts and writes the texts (or says why the whole conversion
  // stopped, as Convert does); the pictures' bands are then painted and
  // joined through Banded(), and FinishBandedConvert hands back every file.
  // Never throws but Banded()'s own calls, which throw for a band out of
  // turn.
  PageConversion BeginBandedConvert();
  BandedFiles* Banded() { return banded_.get(); }
  PageConversion FinishBandedConvert();

  // Once converted: the name the page offers the files under (the first
  // converted map's stem, else the first converted tileset's; "" when none
  // converted) and each input's failure or left-out lines, in the order
  // chosen.
  const std::string& Name() const { return name_; }
  const std::vector<PageMapLine>& Lines() const { return lines_; }

 private:
  void TellTiledFiles(const SourceOpener& open);
  void MarkPictures();
  void CollectLayers();
  std::string FirstConvertedName() const;
  std::vector<PageMapLine> CollectLines() const;
  void ConvertRun();

  std::vector<std::string> fileNames_;
  std::vector<ChosenRole> roles_;
  std::vector<std::string> inputs_;
  std::vector<PageMapLine> refused_;
  ChosenMapFiles files_;
  std::optional<maps::MapRun> run_;
  std::vector<maps::LayerToStand> layers_;
  std::vector<std::string> standing_;
  std::string error_;
  std::string name_;
  std::vector<PageMapLine> lines_;
  std::vector<TilesetFile> bandedFiles_;  // what banded_ writes
  std::unique_ptr<BandedFiles> banded_;
};

}  // namespace tessaro
