/*
 * Builds the tile maker's sentences from bare numbers and names; nothing is checked here, so the
 * decision to refuse lies with the caller.
 */
#include "TileMessages.h"

namespace tessaro::messages {

std::string NoWholeCell(std::uint64_t cellWidth, std::uint64_t cellHeight, std::uint64_t width, std::uint64_t height) {
  return "no whole " + std::to_string(cellWidth) + "x" + std::to_string(cellHeight) + " cell fits the " +
         std::to_string(width) + "x" + std::to_string(height) + " picture";
}

// Columns and rows are printed apart, so no product is formed that could overflow.
std::string TooManyCells(std::uint64_t columns, std::uint64_t rows) {
  return "the sheet has too many cells to slice at once (" + std::to_string(columns) + " x " + std::to_string(rows) +
         ")";
}

std::string UnknownOption(const std::string& argument) { return "unknown option '" + argument + "'"; }

}  // namespace tessaro::messages
