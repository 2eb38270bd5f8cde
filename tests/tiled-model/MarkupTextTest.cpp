#include "MarkupText.h"

#include <gtest/gtest.h>

namespace tessaro::tiled {
namespace {

// Every kind of text a file name can hold, as each form must carry it.
TEST(MarkupText, EscapesWhatEachFormNeedsAndReplacesWhatNeitherCanCarry) {
  struct Case {
    const char* name;
    std::string text;
    std::string xml;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "grass.bmp", "grass.bmp", "\"grass.bmp\""},
      {"markup characters", "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f", "\"a&b<c>d\\\"e'f\""},
      {"entity-looking text stays text", "&amp;", "&amp;amp;", "\"&amp;\""},
      {"backslash and slash", "a\\b/c", "a\\b/c", "\"a\\\\b/c\""},
      {"spaces", " two  spaces ", " two  spaces ", "\" two  spaces \""},
      {"tab, line feed, carriage return", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d", "\"a\\tb\\nc\\rd\""},
      {"non-ASCII letters pass as UTF-8", "pr\xC3\xA9-\xE8\x8D\x89-\xF0\x9F\x8C\xB1", "pr\xC3\xA9-\xE8\x8D\x89-\xF0\x9F\x8C\xB1",
       "\"pr\xC3\xA9-\xE8\x8D\x89-\xF0\x9F\x8C\xB1\""},
      // XML 1.0 has no way to write these, not even as references.
      {"other control characters", std::string("a\x01" "b\x1F" "c\x00", 6), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD",
       "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\""},
      {"U+FFFE", "x\xEF\xBF\xBEy", "x\xEF\xBF\xBDy", "\"x\xEF\xBF\xBDy\""},
      {"lone continuation byte", "a\x80z", "a\xEF\xBF\xBDz", "\"a\xEF\xBF\xBDz\""},
      {"Latin-1 byte, not UTF-8", "caf\xE9", "caf\xEF\xBF\xBD", "\"caf\xEF\xBF\xBD\""},
      // One replacement for the start that could still have become a
      // character, then decoding resumes at the byte that broke it.
      {"sequence cut by the end", "ab\xE8\x8D", "ab\xEF\xBF\xBD", "\"ab\xEF\xBF\xBD\""},
      {"sequence cut by an ASCII byte", "\xF0\x9F\x8Cz", "\xEF\xBF\xBDz", "\"\xEF\xBF\xBDz\""},
      {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\xE2\x80\xA8" "b\xE2\x80\xA9",
       "\"a\\u2028b\\u2029\""},
      {"empty", "", "", "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlAttribute(c.text), c.xml);
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

// A name the files refer to keeps every character they carry, a real
// U+FFFD among them, and loses each one they cannot say, byte by byte.
TEST(MarkupText, FileNamesKeepWhatTheFilesCanSay) {
  const std::pair<std::string, std::string> cases[] = {
      {"grass.png", "grass.png"},
      {"caf\xC3\xA9 \xE6\xB0\xB4.png", "caf\xC3\xA9 \xE6\xB0\xB4.png"},
      {"\xEF\xBF\xBD.png", "\xEF\xBF\xBD.png"},
      {"t\x01.png", "t_.png"},
      {"tab\there.png", "tab_here.png"},
      {"del\x7F.png", "del_.png"},
      {"t\xFF.png", "t_.png"},
      {"\xEF\xBF\xBE.png", "_.png"},  // U+FFFE
  };
  for (const auto& [name, carried] : cases) {
    SCOPED_TRACE(carried);
    EXPECT_EQ(CarriedFileName(name), carried);
  }
}

}  // namespace
}  // namespace tessaro::tiled
