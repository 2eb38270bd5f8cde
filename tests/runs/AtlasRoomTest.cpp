#include "AtlasRoom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ImageError.h"

namespace tessaro {
namespace {

// Inputs taking room at the same time: exactly as many as fit get it,
// however many threads take at once, and each of the others is refused
// saying why.
TEST(AtlasRoom, GivesRoomToExactlyTheInputsThatFit) {
  for (const unsigned threads : {1u, 4u, 12u}) {
    SCOPED_TRACE(threads);
    AtlasRoom room(14);
    std::atomic<int> given{0};
    std::atomic<int> refused{0};
    std::atomic<int> next{0};
    std::vector<std::string> reasons(12);
    const auto take = [&] {
      for (int input = next++; input < 12; input = next++) {
        try {
          room.Take(2);
          ++given;
        } catch (const ImageError& error) {
          reasons[static_cast<std::size_t>(input)] = error.what();
          ++refused;
        }
      }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(take);
    workers.clear();
    EXPECT_EQ(given, 7);
    EXPECT_EQ(refused, 5);
    for (const std::string& reason : reasons) {
      if (!reason.empty()) {
        EXPECT_EQ(reason, "the tileset would hold more than 14 tiles, more than its atlas can");
      }
    }
  }
}

// Tiles that do not fit take no room: a smaller input after them still fits.
TEST(AtlasRoom, TilesThatDoNotFitTakeNone) {
  AtlasRoom room(5);
  room.Take(3);
  EXPECT_THROW(room.Take(3), ImageError);
  EXPECT_NO_THROW(room.Take(2));
  EXPECT_THROW(room.Take(1), ImageError);
}

}  // namespace
}  // namespace tessaro
