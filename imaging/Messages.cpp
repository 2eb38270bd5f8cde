#include "Messages.h"

namespace tessaro::messages {

std::string CannotOpenFile(const std::string& path) { return "Cannot open file " + path; }

std::string CannotCreateFile(const std::string& path) { return "Cannot create file " + path; }

std::string CannotCreateFolder(const std::string& folder, const std::string& reason) {
  return "Cannot create folder " + folder + ": " + reason;
}

std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason) {
  return "Cannot write into folder " + folder + ": " + reason;
}

std::string InternalError(const std::string& promise) { return "internal error: " + promise; }

std::string Interrupted(std::size_t converted, std::size_t total) {
  return "interrupted; " + std::to_string(converted) + " of " + std::to_string(total) + " inputs converted";
}

std::string Summary(std::size_t converted, std::size_t failed) {
  return std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
}

std::string OnlyOneFile(std::size_t given) {
  return "only one FILE can be opened, not " + std::to_string(given);
}

std::string UnknownOption(const std::string& argument) { return "unknown option '" + argument + "'"; }

std::string OptionNeedsValue(const std::string& option) { return option + " needs a value"; }

std::string FormatMustBe(const std::string& names, const std::string& value) {
  return "--format must be " + names + ", not '" + value + "'";
}

std::string TiledFormatMustBe(const std::string& names, const std::string& value) {
  return "--tiled-format must be " + names + ", not '" + value + "'";
}

std::string TransparentNeedsFormat(const std::string& names) { return "--ground transparent needs --format " + names; }

std::string TilesetNeedsName(const std::string& value) {
  return "--tileset needs a name without a folder (give the folder with -o), not '" + value + "'";
}

std::string AtlasTooTall(std::size_t tiles, int maxHeight, int side, std::size_t capacity) {
  return "--tileset: " + std::to_string(tiles) + " tiles would make the atlas taller than " +
         std::to_string(maxHeight) + " pixels; at size " + std::to_string(side) + " it holds " +
         std::to_string(capacity) + " (" + std::to_string(capacity / 2) + " inputs)";
}

std::string GroundMustBe(const std::string& value) {
  return "--ground must be white, transparent or a colour RRGGBB, not '" + value + "'";
}

std::string SizeMustBe(const std::string& value) {
  return "--size must be an even number from 4 to 1024, not '" + value + "'";
}

std::string JobsMustBe(const std::string& value) { return "--jobs must be a number from 1 to 256, not '" + value + "'"; }

std::string WouldOverwriteInput(const std::string& input) { return "would overwrite the input " + input; }

std::string SameOutputNamesAs(const std::string& input) { return "same output names as " + input; }

}  // namespace tessaro::messages
