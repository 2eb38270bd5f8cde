#include "ProgressReporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tessaro {
namespace {

// The pieces of terminal output between carriage returns and line feeds:
// each is what one line of the terminal holds.
std::vector<std::string> Segments(const std::string& text) {
  std::vector<std::string> segments;
  std::string current;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      segments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  segments.push_back(current);
  return segments;
}

TEST(ProgressReporterTest, BarTextFillsItsColumnsOrFallsBackToTheCount) {
  struct Row {
    std::size_t done, total, columns;
    std::string expected;
  };
  const Row rows[] = {
      {0, 4, 20, "[              ] 0/4"},
      {1, 4, 20, "[###           ] 1/4"},
      {4, 4, 20, "[##############] 4/4"},
      {1999, 2000, 29, "[################ ] 1999/2000"},
      {2000, 2000, 29, "[#################] 2000/2000"},
      // Narrower than a useful bar: only the count, cut to the width.
      {3, 8, 9, "3/8"},
      {123, 2000, 5, "123/2"},
      {1, 2, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    const std::string text = BarText(row.done, row.total, row.columns);
    EXPECT_EQ(text, row.expected);
    EXPECT_LE(text.size(), row.columns);
  }
}

// A terminal made narrower between two drawings gets a bar (and a blanking
// of the old one) that fits the new width, never a wrapped line.
TEST(ProgressReporterTest, BarFollowsTheTerminalWidth) {
  int columns = 80;
  std::ostringstream err;
  ProgressReporter reporter(err, 10, [&columns] { return columns; });
  reporter.FileDone();
  ASSERT_EQ(Segments(err.str()).back().size(), 79u) << err.str();

  columns = 30;
  const std::size_t before = err.str().size();
  reporter.Failure("a.bmp", "Bitmap image is not valid");
  reporter.Finish();
  const std::string after = err.str().substr(before);
  EXPECT_NE(after.find("\rtessaro-floors: a.bmp: Bitmap image is not valid\n"), std::string::npos) << after;
  for (const std::string& segment : Segments(after)) {
    if (segment.rfind("tessaro-floors:", 0) != 0) {
      EXPECT_LE(segment.size(), 29u) << segment;
    }
  }
  EXPECT_EQ(Segments(after).at(Segments(after).size() - 2), "[##                    ] 1/10");
}

TEST(ProgressReporterTest, NoBarWithoutATerminal) {
  std::ostringstream err;
  ProgressReporter reporter(err, 2, ColumnsQuery());
  reporter.FileDone();
  reporter.Failure("b.png", "Stream read error");
  reporter.FileDone();
  reporter.Finish();
  EXPECT_EQ(err.str(), "tessaro-floors: b.png: Stream read error\n");
}

}  // namespace
}  // namespace tessaro
