// Files staged together: written a few at a time however many there are,
// renamed into place only once all are whole, none renamed when one fails.

#include "TilesetStaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "ImageError.h"
#include "ScratchFolder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The threads of this process now, as the system lists them; none where it
// does not (Linux does).
std::optional<std::size_t> ThreadsNow() {
  std::error_code error;
  const fs::directory_iterator tasks("/proc/self/task", error);
  if (error) return std::nullopt;
  return static_cast<std::size_t>(std::distance(tasks, fs::directory_iterator{}));
}

void RaiseTo(std::atomic<std::size_t>& most, std::size_t value) {
  std::size_t seen = most;
  while (value > seen && !most.compare_exchange_weak(seen, value)) {
  }
}

std::string NameOf(std::size_t file) { return "f" + std::to_string(file) + ".txt"; }
std::string ContentOf(std::size_t file) { return "file " + std::to_string(file) + "\n"; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// How many writers were at work at once, and how many threads the process
// had meanwhile.
struct Overlap {
  std::atomic<std::size_t> writing{0};
  std::atomic<std::size_t> mostWriting{0};
  std::atomic<std::size_t> mostThreads{0};
  std::atomic<std::size_t> begun{0};
  std::atomic<std::size_t> finished{0};

  void Begin() {
    ++begun;
    RaiseTo(mostWriting, ++writing);
    if (const auto threads = ThreadsNow()) RaiseTo(mostThreads, *threads);
  }
  void End() {
    --writing;
    ++finished;
  }
};

// The first hundred files take a moment each, so that writers begun all at
// once would be seen at work together; the rest are as small as files get.
TEST(TilesetStaging, ThousandsOfFilesAreWrittenAFewAtATime) {
  constexpr std::size_t kFiles = 3000;
  const testing::ScratchFolder folder("tessaro-staging");
  Overlap overlap;
  std::vector<TilesetFile> files;
  for (std::size_t i = 0; i < kFiles; ++i)
    files.push_back(TilesetFile{NameOf(i), [&overlap, i](std::ostream& out) {
                                  overlap.Begin();
                                  if (i < 100) std::this_thread::sleep_for(1ms);
                                  out << ContentOf(i);
                                  overlap.End();
                                }});
  const std::optional<std::size_t> threadsBefore = ThreadsNow();
  std::mt19937_64 tags(7);
  StageFiles(files, folder.Path(), tags);

  EXPECT_GE(StagingThreads(), 1u);
  EXPECT_LE(StagingThreads(), kMaxStagingThreads);
  EXPECT_LE(overlap.mostWriting.load(), StagingThreads());
  if (threadsBefore) {
    EXPECT_LE(overlap.mostThreads.load(), *threadsBefore + StagingThreads());
  }
  ASSERT_EQ(NamesIn(folder.Path()).size(), kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) ASSERT_EQ(Read(folder / NameOf(i)), ContentOf(i)) << i;
}

// File 300 fails late and file 310 at once: 300's failure is the one told,
// as the first in the files' order. Every writer begun has finished by then,
// none begins once a failure is seen, and nothing is renamed into place: the
// file of an earlier run is as it was, and no temporary file is left.
TEST(TilesetStaging, AFailureAmongThousandsOfFilesCommitsNone) {
  constexpr std::size_t kFiles = 1000;
  const testing::ScratchFolder folder("tessaro-staging");
  std::ofstream(folder / NameOf(500), std::ios::binary) << "an earlier run's\n";
  Overlap overlap;
  std::vector<TilesetFile> files;
  for (std::size_t i = 0; i < kFiles; ++i)
    files.push_back(TilesetFile{NameOf(i), [&overlap, i](std::ostream& out) {
                                  overlap.Begin();
                                  if (i >= 290 && i <= 300) std::this_thread::sleep_for(5ms);
                                  overlap.End();
                                  if (i == 300) throw ImageError("the first in order");
                                  if (i == 310) throw ImageError("the first in time");
                                  out << ContentOf(i);
                                }});
  std::mt19937_64 tags(11);
  try {
    StageFiles(files, folder.Path(), tags);
    ADD_FAILURE() << "staged although a file failed";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), "the first in order");
    EXPECT_EQ(overlap.begun.load(), overlap.finished.load());
  }
  // No file is begun once a failure is seen; those the other writers took
  // while the failing one was still being written are, so how many depends
  // on the scheduler: the run still stops long before the end.
  EXPECT_LT(overlap.begun.load(), kFiles);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{NameOf(500)});
  EXPECT_EQ(Read(folder / NameOf(500)), "an earlier run's\n");
}

// An interruption comes through as itself, so the run ends as interrupted.
TEST(TilesetStaging, AStopComesThroughAsAStop) {
  const testing::ScratchFolder folder("tessaro-staging");
  std::vector<TilesetFile> files;
  for (std::size_t i = 0; i < 50; ++i)
    files.push_back(TilesetFile{NameOf(i), [i](std::ostream& out) {
                                  if (i == 20) throw TilesetStopped{};
                                  out << ContentOf(i);
                                }});
  std::mt19937_64 tags(13);
  EXPECT_THROW(StageFiles(files, folder.Path(), tags), TilesetStopped);
  EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

}  // namespace
}  // namespace tessaro
