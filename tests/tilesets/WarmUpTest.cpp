// The made-up batch a helper warms its module up with makes everything it
// asks for: settings the kit refused, or inputs that failed, would leave
// the code it is there to warm cold, and nothing else would tell.
#include "WarmUp.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(WarmUp, TheMadeUpBatchMakesItsTilesetAndEveryFile) { EXPECT_TRUE(WarmUp()); }

}  // namespace
}  // namespace tessaro
