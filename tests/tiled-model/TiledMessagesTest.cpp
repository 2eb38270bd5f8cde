#include "TiledMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaro {
namespace {

TEST(PrintableText, AQuotedValueIsCutBetweenCharacters) {
  // 39 letters and a two-byte character across the 40th byte: the cut
  // leaves the character out whole.
  const std::string name = std::string(39, 'a') + "\xc3\xa9" + "tail";
  EXPECT_EQ(messages::NotATileNumber(name), "'" + std::string(39, 'a') + "...' is not a tile number");
  EXPECT_EQ(messages::NotATileNumber("\x1b]0;owned\x07"), "'\\x1b]0;owned\\x07' is not a tile number");
}

}  // namespace
}  // namespace tessaro
