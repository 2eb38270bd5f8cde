// Every input the Tiled readers' fuzzers found a fault with, saved in
// tests/fuzz/regressions/<fuzzer>/<what it shows>, run through the same
// whole conversion as the fuzzer runs it and within the fuzzer's bounds:
// each must end in refusals with their reasons, or in files that all read
// back, without a crash, a hang or memory beyond what the fuzzer allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BoundedRun.h"
#include "BundleConversion.h"
#include "TiledBundle.h"

namespace tessaro::fuzzing {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;

// The fuzzers' bounds (scripts/test-stages/20-fuzz.sh): 512 MB and 5 s an
// input, there under the sanitizers; here a 2 GB address space keeps a
// runaway allocation from taking the machine.
constexpr long kFuzzerMemoryKb = 512 * 1024;
constexpr testing::ResourceBounds kFuzzerBounds{std::uint64_t{2} << 30, 5, 20};

std::vector<fs::path> SavedCases() {
  std::vector<fs::path> cases;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TESSARO_FUZZ_REGRESSIONS))
    if (entry.is_regular_file()) cases.push_back(entry.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

std::string WholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fuzzer a case was saved from is its folder: fuzz_tiled_xml or fuzz_tiled_json.
tiled::Form FormOfFuzzer(const fs::path& saved) {
  return saved.parent_path().filename().string().ends_with("json") ? tiled::Form::Json : tiled::Form::Xml;
}

std::string TestNameOf(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// What is wrong with how the case ended, a line each; nothing when it
// ended as it should.
std::string WhatIsWrong(const BundleOutcome& outcome) {
  std::string wrong;
  for (const std::string& finding : outcome.findings) wrong += finding + "\n";
  if (outcome.refusals.empty() && outcome.written.empty() && !outcome.tooLargeToConvert)
    wrong += "nothing was refused and nothing written\n";
  return wrong;
}

class FuzzRegression : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzRegression, EndsInRefusalsOrInFilesThatReadBack) {
  const std::string text = WholeFile(GetParam());
  const std::string firstName = FirstPartName(FormOfFuzzer(GetParam()));
  const testing::BoundedOutcome outcome =
      testing::RunBounded([&] { return WhatIsWrong(ConvertBundle(SplitBundle(text, firstName))); }, kFuzzerBounds);
  ASSERT_EQ(outcome.ending, testing::BoundedOutcome::Ending::Reported) << testing::Describe(outcome);
  EXPECT_EQ(outcome.report, "");
  // Under AddressSanitizer its own shadow and quarantine count too: there
  // the fuzzer is the judge of memory.
  if (testing::AddressSpaceBoundAvailable()) {
    EXPECT_LT(outcome.rssGrowthKb, kFuzzerMemoryKb) << testing::Describe(outcome);
  }
}

// The test below says so when there is none.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);
INSTANTIATE_TEST_SUITE_P(Saved, FuzzRegression, ::testing::ValuesIn(SavedCases()), TestNameOf);

// A folder moved or misnamed would leave nothing to replay.
TEST(FuzzRegressions, AreFoundWhereTheFuzzersSaveThem) {
  const std::vector<fs::path> cases = SavedCases();
  EXPECT_FALSE(cases.empty());
  for (const fs::path& saved : cases)
    EXPECT_TRUE(saved.parent_path().filename().string().starts_with("fuzz_tiled_")) << saved;
}

#endif  // _WIN32

}  // namespace
}  // namespace tessaro::fuzzing
