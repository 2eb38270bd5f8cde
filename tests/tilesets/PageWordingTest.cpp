// The page's words for what it was asked, beside the tool's: the same facts,
// never the tool's options.
#include "PageWording.h"

#include <gtest/gtest.h>

#include <regex>

#include "OptionTable.h"
#include "ToolWording.h"

namespace tessaro {
namespace {

// Every problem the page's settings can have, for every control the page
// has, and every mend of a map: no text names a tool option ("--size",
// "-o DIR") or an option's name where the page has a label; the tool's text
// of the same problem does name its option.
TEST(PageWording, NoPageMessageNamesAToolOption) {
  const std::regex toolOption(R"((^|[^A-Za-z0-9])-(-[a-z]|[a-z]( |$)))");
  const Problem kinds[] = {Problem::ValueMustBe, Problem::NameHasFolder, Problem::NeedsOption,
                           Problem::NotWith,     Problem::NeedsInputs,   Problem::TerrainsNeedTextures,
                           Problem::About,       Problem::UnknownOption};
  std::size_t checked = 0;
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.label.empty()) continue;
    for (const OptionEntry& other : OptionTable()) {
      if (other.label.empty()) continue;
      for (const Problem kind : kinds) {
        const RunProblem problem{kind, entry.option, other.option, "v", "the facts"};
        const std::string page = PageWords(problem);
        SCOPED_TRACE(page);
        EXPECT_FALSE(std::regex_search(page, toolOption));
        if (kind != Problem::UnknownOption) {
          EXPECT_NE(ToolWords(problem).find("--" + std::string(entry.name)), std::string::npos) << ToolWords(problem);
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100u);
  for (const maps::Mend mend : {maps::Mend::None, maps::Mend::GiveSide, maps::Mend::ApartOrGiveSide})
    EXPECT_FALSE(std::regex_search(PageWords(mend), toolOption)) << PageWords(mend);
  for (const CollisionKind kind : {CollisionKind::OverwritesInputs, CollisionKind::SameNamesAs,
                                   CollisionKind::TilesetFileOverwrites, CollisionKind::ReplacesInput}) {
    const std::string page = PageWords(Collision{"a.png", kind, "b.png"});
    EXPECT_FALSE(std::regex_search(page, toolOption)) << page;
    EXPECT_NE(page.find("a.png"), std::string::npos) << page;
  }
  // The pattern finds what it must.
  EXPECT_TRUE(std::regex_search(std::string("give one with --size"), toolOption));
  EXPECT_TRUE(std::regex_search(std::string("write them elsewhere with -o DIR"), toolOption));
  EXPECT_FALSE(std::regex_search(std::string("WxH+SPACING or sand-side"), toolOption));
}

}  // namespace
}  // namespace tessaro
