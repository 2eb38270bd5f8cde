#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "BmpBuilder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// The folder goes with everything in it when its scope ends, whether the
// scope ends normally or by an exception (a failed assertion returns the
// same way), and a folder locked inside it goes too. A link to a folder
// outside is removed as a link: what it points to stays, rights and all.
TEST(ScratchFolder, RemovesItselfAndWhatItHoldsHoweverItsScopeEnds) {
  const testing::ScratchFolder outside("tessaro-outside");
  const fs::path kept = outside / "kept.txt";
  testing::WriteFile(kept.string(), {1});
  fs::permissions(outside.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "thrown out of" : "left normally");
    fs::path made;
    try {
      const testing::ScratchFolder scratch("tessaro-scratch");
      made = scratch.Path();
      fs::create_directories(scratch / "a" / "b");
      testing::WriteFile((scratch / "a" / "b" / "file").string(), {1, 2});
      fs::create_directory_symlink(outside.Path(), scratch / "link");
      fs::create_directory(scratch / "locked");
      testing::WriteFile((scratch / "locked" / "file").string(), {3});
      fs::permissions(scratch / "locked", fs::perms::none);
      if (throws) throw std::runtime_error("the test failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(made.empty());
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::exists(kept));
#ifndef _WIN32  // Windows keeps no permissions of this kind
    EXPECT_EQ(fs::status(outside.Path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_exec);
#endif
  }
}

}  // namespace
}  // namespace tessaro
