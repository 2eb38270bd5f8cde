#include "InterruptWatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "BatchRunner.h"
#include "BmpBuilder.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// An interrupt while a batch runs stops it before the next input: nothing
// more is converted and nothing is left half-done. The signal is raised in
// this process, so the test does not depend on timing.
TEST(InterruptWatch, AnInterruptStopsTheBatchBeforeTheNextInput) {
  const testing::ScratchFolder scratch("tessaro-interrupt");
  const fs::path& folder = scratch.Path();
  std::vector<std::string> inputs;
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
    testing::WriteFile((folder / name).string(), testing::UncompressedBmp(TBitmap(4, 4), 24));
    inputs.push_back((folder / name).string());
  }
  const OutputPlan plan = PlanOutputs(inputs, std::nullopt, ConversionSettings{});
  std::ostringstream err;
  ProgressReporter reporter(err, inputs.size(), ColumnsQuery());
  BatchOutcome outcome;
  {
    const InterruptWatch watch;
    EXPECT_FALSE(InterruptWatch::StopRequested());
    std::raise(SIGINT);
    EXPECT_TRUE(InterruptWatch::StopRequested());
    outcome = BatchRunner(ConversionSettings{}, 1, reporter).Run(plan.inputs);
  }
  EXPECT_EQ(outcome.converted, 0u);
  EXPECT_EQ(outcome.failed, 0u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, inputs.size());

  // A new watch starts with no stop requested, and the batch runs whole.
  {
    const InterruptWatch watch;
    EXPECT_FALSE(InterruptWatch::StopRequested());
    outcome = BatchRunner(ConversionSettings{}, 2, reporter).Run(plan.inputs);
  }
  EXPECT_EQ(outcome.converted, inputs.size());
}

}  // namespace
}  // namespace tessaro
