#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "ByteSource.h"
#include "ConversionSettings.h"

namespace tessaro {

// A picture to lay down: a whole input, or one whole cell of a sheet, read
// sampled for the square it is stretched into.
struct Texture {
  std::string name;    // what its tiles' names start with: "grass", "sheet_r0_c1"
  std::string source;  // the input's file name
  std::string cell;    // "rROW_cCOL" for a sheet's cell, else empty
  TBitmap picture;
  // What a block's faces and the walls show, read as the picture is; none:
  // the picture itself.
  std::optional<TBitmap> side;
};

// The textures of one input, in order (a sheet's cells row by row), and the
// cells its edges cut short, which are left out.
struct InputTextures {
  std::vector<Texture> textures;
  std::uint64_t partialCells = 0;
};

// Reads one input as the settings say: the file's picture, or with a slice
// grid its whole cells. `fileName` names the input in the textures (its stem
// starts their names). Throws ImageError as reading does.
InputTextures ReadTextures(ByteSource& source, const std::string& fileName, const ConversionSettings& settings);
InputTextures ReadTextures(const std::string& path, const ConversionSettings& settings);

// Gives each texture its side texture: the one of `sides` (read from the
// side file as the textures were from theirs) at the same place, a whole
// picture's or a sheet's same cell. Sheets whose whole cells are not the
// same ones fail: ImageError naming `sideFile`.
void AttachSides(InputTextures& textures, InputTextures sides, const std::string& sideFile);

// Attaches the side textures `read` reads from the side file `sideFile`. A
// side file that cannot be read fails its texture, saying which file it
// was: the texture itself may be fine.
void AttachSideFile(InputTextures& textures, const std::string& sideFile, const std::function<InputTextures()>& read);

// The name a texture read from the file `fileName` (a path or a bare name:
// only its stem counts) is given: the stem for a whole picture, and
// "STEM_rROW_cCOL" for one cell of a sheet. Its tiles' names start with it.
std::string PictureTextureName(const std::string& fileName);
std::string CellTextureName(const std::string& fileName, std::uint64_t row, std::uint64_t column);

// The reading rules of the tool and the page: texels keep their
// transparency, and short or empty files are refused unless the settings
// allow them.
ReadRules ReadingRulesFor(const ConversionSettings& settings);

}  // namespace tessaro
