#include "ErrorMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "Bitmap.h"
#include "ImageError.h"
#include "InternalError.h"
#include "Messages.h"

namespace tessaro {
namespace {

std::string MessageOfThrown(const std::function<void()>& fail) {
  try {
    fail();
  } catch (...) {
    return UserMessageOfCurrentException();
  }
  return "(nothing thrown)";
}

// What a user is shown for each kind of failure. The standard library's own
// logic errors never show their text: they are internal errors.
TEST(ErrorMessage, EachKindOfFailureGetsItsText) {
  const std::string internal = "internal error: an unexpected failure inside the program";
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string message;
  };
  const Case cases[] = {
      {"the product's read error", [] { throw ImageError(messages::kStreamReadError); }, "Stream read error"},
      {"a broken promise of ours", [] { throw InternalError(messages::kProjectionSizes); },
       "internal error: the projection needs an even square and tiles of (2N-2) x N"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory"},
      {"invalid_argument", [] { throw std::invalid_argument("stoi"); }, internal},
      {"logic_error", [] { throw std::logic_error("precondition"); }, internal},
      {"out_of_range", [] { (void)std::vector<int>().at(3); }, internal},
      {"length_error", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, internal},
      {"a file system failure in its own words",
       [] { throw std::filesystem::filesystem_error("cannot rename", std::make_error_code(std::errc::io_error)); },
       std::filesystem::filesystem_error("cannot rename", std::make_error_code(std::errc::io_error)).what()},
      {"not a standard exception", [] { throw 42; }, "Unknown error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageOfThrown(c.fail), c.message);
  }
}

// Every promise the pictures make is reported as an internal error, with
// what was broken, never as the standard library's text.
TEST(ErrorMessage, BrokenPicturePromisesAreInternalErrors) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string message;
  };
  const Case cases[] = {
      {"negative width", [] { TBitmap(-1, 4); }, "internal error: a picture was given a negative size"},
      {"negative height", [] { TBitmap(4, -1); }, "internal error: a picture was given a negative size"},
      {"pixel right of the picture", [] { (void)TBitmap(4, 4).Pixel(4, 0); },
       "internal error: a pixel outside its picture was used"},
      {"pixel above the picture", [] { TBitmap(4, 4).SetPixel(0, -1, clBlack); },
       "internal error: a pixel outside its picture was used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageOfThrown(c.fail), c.message);
  }
}

}  // namespace
}  // namespace tessaro
