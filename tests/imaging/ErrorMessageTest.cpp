#include "ErrorMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "Bitmap.h"
#include "ImageError.h"
#include "ImagingMessages.h"
#include "InternalError.h"
#include "TileMessages.h"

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

std::string MessageWithReasonOfThrown(const std::function<void()>& fail) {
  try {
    fail();
  } catch (const std::exception& error) {
    return UserMessageWithReasonOf(error);
  } catch (...) {
    return "(not a standard exception)";
  }
  return "(nothing thrown)";
}

// Another library's exception whose text must never reach a user.
class ForeignError : public std::exception {
 public:
  const char* what() const noexcept override { return "foreign text"; }
};

// What a user is shown for each kind of failure, in the window and in the
// tool's line with its reason. Only our own exceptions show their own text:
// every other kind gets a fixed message, and at most the system's reason.
TEST(ErrorMessage, EachKindOfFailureGetsItsText) {
  const std::string internal = "internal error: an unexpected failure inside the program";
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string message;
    std::string withReason;  // as the tool prints it
  };
  const Case cases[] = {
      {"the product's read error", [] { throw ImageError(messages::kStreamReadError); }, "Stream read error",
       "Stream read error"},
      {"the product's message with the system's reason",
       [] { throw ImageError(messages::CannotOpenFile("a.bmp"), "Permission denied"); }, "Cannot open file a.bmp",
       "Cannot open file a.bmp: Permission denied"},
      {"a broken promise of ours", [] { throw InternalError(messages::kProjectionSizes); },
       "internal error: the projection needs an even square and tiles of (2N-2) x N",
       "internal error: the projection needs an even square and tiles of (2N-2) x N"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory", "Out of memory"},
      {"an array too long to allocate", [] { throw std::bad_array_new_length(); }, "Out of memory", "Out of memory"},
      {"invalid_argument", [] { throw std::invalid_argument("stoi"); }, internal, internal},
      {"logic_error", [] { throw std::logic_error("precondition"); }, internal, internal},
      {"out_of_range", [] { (void)std::vector<int>().at(3); }, internal, internal},
      {"length_error", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, internal, internal},
      {"a file system failure",
       [] {
         throw std::filesystem::filesystem_error("cannot rename", "a.tmp", "a.bmp",
                                                 std::make_error_code(std::errc::no_space_on_device));
       },
       "File system error", "File system error: No space left on device"},
      {"another failure the system reported",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); },
       "System error", "System error: Resource temporarily unavailable"},
      {"a stream's failure, whose code is the library's",
       [] { throw std::ios_base::failure("basic_ios::clear"); }, "System error", "System error"},
      {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "Unknown error", "Unknown error"},
      {"overflow_error", [] { throw std::overflow_error("too big"); }, "Unknown error", "Unknown error"},
      {"an empty function called", [] { std::function<void()>()(); }, "Unknown error", "Unknown error"},
      {"another library's exception", [] { throw ForeignError(); }, "Unknown error", "Unknown error"},
      {"not a standard exception", [] { throw 42; }, "Unknown error", "(not a standard exception)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageOfThrown(c.fail), c.message);
    EXPECT_EQ(MessageWithReasonOfThrown(c.fail), c.withReason);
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

// Text from a file is shown as a terminal would show it harmlessly: what
// could move the cursor, clear the screen or be read as another character
// is written out as its bytes.
TEST(PrintableText, ControlCharactersAndBrokenUtf8AreWrittenOut) {
  const std::pair<std::string, std::string> cases[] = {
      {"grass.png", "grass.png"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[2Jgone", "\\x1b[2Jgone"},
      {"tab\there\nand\x7f", "tab\\x09here\\x0aand\\x7f"},
      {"caf\xc3\xa9 \xe6\xb0\xb4 \xf0\x9f\x8c\xb2", "caf\xc3\xa9 \xe6\xb0\xb4 \xf0\x9f\x8c\xb2"},  // é, 水, a tree
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                                        // U+009B, a control
      {"\xff\xc3", "\\xff\\xc3"},                                                  // no UTF-8, cut short
      {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},                       // overlong, surrogate
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(messages::Printable(text), shown);
  }
}

}  // namespace
}  // namespace tessaro
