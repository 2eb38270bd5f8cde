#include "BatchRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <filesystem>
#include <sstream>

#include "BmpBuilder.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class BatchRunnerTest : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-batch"};
  const fs::path folder_ = scratch_.Path();

  PlannedInput Planned(const std::string& name, const ConversionSettings& settings = {},
                       const std::optional<std::string>& outDir = std::nullopt) {
    return PlanOutputs({(folder_ / name).string()}, outDir, settings).inputs.at(0);
  }
};

// Each failed input is reported on its own line with the text a user can
// act on, and the others still convert. A broken promise inside the program
// (here a side the options would never let through) is reported as an
// internal error, not as a fault of the file.
TEST_F(BatchRunnerTest, ReportsEachFailureAsWhatItIs) {
  testing::WriteFile((folder_ / "good.bmp").string(), testing::UncompressedBmp(TBitmap(8, 8, 0x102030), 24));
  const PlannedInput good = Planned("good.bmp");
  const PlannedInput missing = Planned("missing.bmp");
  struct Case {
    const char* name;
    int side;
    std::size_t converted;
    std::string report;
  };
  const Case cases[] = {
      {"a missing file fails alone", 32, 1,
       "tessaro-floors: " + missing.input + ": Cannot open file " + missing.input + ": No such file or directory\n"},
      {"an odd side fails every input as an internal error", 3, 0,
       "tessaro-floors: " + good.input + ": internal error: floor tiles need an even side of at least 2\n" +
           "tessaro-floors: " + missing.input + ": internal error: floor tiles need an even side of at least 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(good.outputs.at(0));
    ConversionSettings settings;
    settings.side = c.side;
    std::ostringstream err;
    ProgressReporter reporter(err, 2, ColumnsQuery{});  // no bar
    const BatchOutcome outcome = BatchRunner(settings, 1, reporter).Run({good, missing});
    EXPECT_EQ(outcome.converted, c.converted);
    EXPECT_EQ(outcome.failed, 2 - c.converted);
    EXPECT_EQ(err.str(), c.report);
    EXPECT_EQ(fs::exists(good.outputs.at(0)), c.converted == 1);
  }
}

// Partial cells are counted for the sheets that converted, not for one
// whose tiles could not be written.
TEST_F(BatchRunnerTest, PartialCellsCountOnlyForConvertedSheets) {
  // 2 x 1 whole cells of 8 x 8 and a partial one to their right.
  for (const char* name : {"a.bmp", "b.bmp"})
    testing::WriteFile((folder_ / name).string(), testing::UncompressedBmp(testing::DistinctColours(20, 8), 24));
  ConversionSettings settings;
  settings.slice = SliceGrid{8, 8, 0, 0};
  const PlannedInput unwritable = Planned("b.bmp", settings, (folder_ / "missing").string());
  std::ostringstream err;
  ProgressReporter reporter(err, 2, ColumnsQuery{});
  const BatchOutcome outcome = BatchRunner(settings, 2, reporter).Run({Planned("a.bmp", settings), unwritable});
  EXPECT_EQ(outcome.converted, 1u);
  EXPECT_EQ(outcome.failed, 1u);
  EXPECT_EQ(outcome.partialCells, 1u);
}

// Whatever is thrown while one input converts, a library's own exception or
// something that is no exception at all, fails that input alone with a
// fixed text of ours (never the thrower's words), and the next input
// converts.
TEST_F(BatchRunnerTest, AForeignFailureFailsOneInputInOurWords) {
  testing::WriteFile((folder_ / "good.bmp").string(), testing::UncompressedBmp(TBitmap(8, 8, 0x102030), 24));
  const std::vector<PlannedInput> inputs{Planned("first.bmp"), Planned("good.bmp")};
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string message;
  };
  const Case cases[] = {
      {"a standard library's precondition", [] { throw std::invalid_argument("stoi: no conversion"); },
       "internal error: an unexpected failure inside the program"},
      {"a thrown number", [] { throw 42; }, "Unknown error"},
      {"memory", [] { throw std::bad_alloc(); }, "Out of memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(inputs[1].outputs.at(0));
    std::ostringstream err;
    ProgressReporter reporter(err, 2, ColumnsQuery{});
    const BatchOutcome outcome =
        BatchRunner(ConversionSettings{}, 1, reporter).Run(inputs, [&](TileConverter& converter, std::size_t index) {
          if (index == 0) c.fault();
          converter.Convert(inputs[index]);
        });
    EXPECT_EQ(outcome.converted, 1u);
    EXPECT_EQ(outcome.failed, 1u);
    EXPECT_EQ(err.str(), "tessaro-floors: " + inputs[0].input + ": " + c.message + "\n");
    EXPECT_TRUE(fs::exists(inputs[1].outputs.at(0)));
  }
}

}  // namespace
}  // namespace tessaro
