/*
 * Builds the tool's messages that carry counts, folders or reasons. They come without the tool's
 * prefix and without a line end, which is left to whoever prints them.
 */
#include "ToolMessages.h"

namespace tessaro::messages {

std::string Interrupted(std::size_t converted, std::size_t total) {
  return "interrupted; " + std::to_string(converted) + " of " + std::to_string(total) + " inputs converted";
}

std::string Summary(std::size_t converted, std::size_t failed, std::uint64_t partialCells) {
  std::string line = std::to_string(converted) + " converted, " + std::to_string(failed) + " failed";
  // Summary(3, 1, 2) gives "3 converted, 1 failed, 2 partial cells skipped"; a count of 0 leaves
  // the last part out.
  if (partialCells != 0) line += ", " + std::to_string(partialCells) + " partial cells skipped";
  return line;
}

std::string CannotCreateFolder(const std::string& folder, const std::string& reason) {
  return "Cannot create folder " + folder + ": " + reason;
}

std::string CannotWriteIntoFolder(const std::string& folder, const std::string& reason) {
  return "Cannot write into folder " + folder + ": " + reason;
}

}  // namespace tessaro::messages
