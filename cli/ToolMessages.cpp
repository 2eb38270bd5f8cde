#include "ToolMessages.h"

namespace tessaro::messages {

std::string Interrupted(std::size_t converted, std::size_t total) {
  return "interrupted; " + std::to_string(converted) + " of " + std::to_string(total) + " inputs converted";
}

std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells) {
  std::string line = std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
  if (partialCells != 0) line += ", " + std::to_string(partialCells) + " partial cells skipped";
  return line;
}

std::string OptionNeedsValue(const std::string& option) { return option + " needs a value"; }

std::string FormatMustBe(const std::string& names, const std::string& value) {
  return "--format must be " + names + ", not '" + value + "'";
}

std::string TransparentNeedsFormat(const std::string& names) { return "--ground transparent needs --format " + names; }

std::string GroundMustBe(const std::string& value) {
  return "--ground must be white, transparent or a colour RRGGBB or #RRGGBB, not '" + value + "'";
}

std::string SizeMustBe(const std::string& value) {
  return "--size must be an even number from 4 to 1024, not '" + value + "'";
}

std::string JobsMustBe(const std::string& value) { return "--jobs must be a number from 1 to 256, not '" + value + "'"; }

std::string TilesetFileWouldOverwrite(const std::string& file) {
  return "the tileset file " + file + " would overwrite it; write the tileset elsewhere with -o DIR";
}

std::string CannotCreateFolder(const std::string& folder, const std::string& reason) {
  return "Cannot create folder " + folder + ": " + reason;
}

std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason) {
  return "Cannot write into folder " + folder + ": " + reason;
}

std::string FilesWouldReplaceInput(const std::string& file) {
  return "its converted files would replace " + file + "; write them elsewhere with -o DIR";
}

std::string NotForTiledFiles(const std::string& option) { return option + " does not apply to Tiled maps and tilesets"; }

}  // namespace tessaro::messages
