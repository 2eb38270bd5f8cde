#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "ConversionSettings.h"
#include "PageConversion.h"
#include "Tile.h"
#include "TiledForms.h"

namespace tessaro {

// The page's controls, as the user set them: the text fields as typed.
struct PageOptions {
  int side = 32;
  Ground ground;
  bool blocks = false;
  FaceShade shade;
  std::string slice;        // "WxH[+SPACING[+MARGIN]]", or empty for none
  std::string tileset;      // the tileset's name, or empty for loose files only
  std::string tiledFormat = "xml";
  bool terrains = false;
};

// Opens chosen file number `index` for reading.
using SourceOpener = std::function<std::unique_ptr<ByteSource>(std::size_t index)>;

// One chosen file to convert and the chosen file its blocks and walls take
// their faces from.
struct PageInput {
  std::size_t file = 0;
  std::optional<std::size_t> side;
};

// Everything the page makes of the files a user chose, with the options set:
// each file's tiles as `tessaro-floors` writes them (every format that holds
// the ground; with blocks its blocks and walls; a sheet's cells), and with a
// tileset name the tileset the tool writes for the same files and options.
// The files are converted one at a time, so the page can show each as it
// comes; the tileset is made once every file was.
class PageKit {
 public:
  PageKit(const PageOptions& options, std::vector<std::string> fileNames);

  // What the options get wrong, in the tool's words quoting what was typed;
  // "" when nothing. Nothing converts while it says something.
  const std::string& OptionError() const { return optionError_; }

  // The files converted, in the order chosen: a side file chosen with its
  // texture goes with it and is no input of its own.
  const std::vector<PageInput>& Inputs() const { return inputs_; }

  // Input number `input`'s shown pictures, or the message it failed with.
  // Its tiles are kept for its files and the tileset. Never throws.
  PageConversion Convert(std::size_t input, const SourceOpener& open);

  // The files of input `input`, which converted, under the tool's names;
  // its tiles are then let go. With a tileset, only once the tileset is
  // made, which comes first. Never throws.
  PageConversion Files(std::size_t input);

  bool MakesTileset() const { return !options_.tileset.empty() && optionError_.empty(); }

  // The tileset's files under the tool's names, or the reason there is
  // none, once every input was converted; `LeftOut` then says what its
  // sample map leaves out. Never throws.
  PageConversion Tileset();
  const std::string& LeftOut() const { return leftOut_; }

 private:
  std::optional<std::string> CheckOptions() const;
  void PairInputs();
  bool InTileset(const Tile& tile) const;

  PageOptions options_;
  std::vector<std::string> fileNames_;
  ConversionSettings fileSettings_;
  ConversionSettings tilesetSettings_;
  tiled::Form tiledFormat_ = tiled::Form::Xml;
  std::string optionError_;
  std::vector<PageInput> inputs_;
  // Each converted input's tiles, for its files and the tileset.
  std::vector<std::optional<std::vector<Tile>>> fileTiles_;
  std::size_t tilesetTiles_ = 0;  // the tileset's tiles among them
  bool tilesetMade_ = false;
  std::string leftOut_;
};

}  // namespace tessaro
