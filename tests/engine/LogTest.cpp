/*
 * Writes lines to the process-wide log and checks what it keeps in memory, what it appends to a
 * file and how it copes with several threads. The log's state outlives a test, so each test clears
 * the lines first and puts the minimum level back to Info at the end.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/Files.h"
#include "engine/TempFolder.h"

using namespace engine;

TEST(Log, CapturesEveryLevelInOrderAndAppendsToFile) {
  engine_test::TempFolder dir;
  Log::ClearLines();
  // The minimum level does not filter the kept lines or the file: debug, info and warning lines
  // are expected in both although Error is set here.
  Log::SetMinLevel(LogLevel::Error);
  Log::SetFile(dir / "log.txt");
  Log::Debug("one");
  Log::Info("two");
  Log::SetFile(dir / "log.txt");  // reopening appends
  Log::Warning("three");
  Log::Error("four");
  // From here on lines are kept in memory only, as the expected file text ends with "four".
  Log::SetFile({});
  Log::Info("not in file");
  Log::SetMinLevel(LogLevel::Info);

  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"one", "two", "three", "four", "not in file"}));
  EXPECT_TRUE(Log::Contains("hre"));
  EXPECT_FALSE(Log::Contains("five"));
  EXPECT_EQ(ReadFile(dir / "log.txt"), "[debug] one\n[info] two\n[warning] three\n[error] four\n");
}

TEST(Log, KeepsOnlyTheNewestLinesAcrossThreads) {
  Log::ClearLines();
  Log::SetMinLevel(LogLevel::Error);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 3000; ++i) Log::Debug("line");
    });
  }
  for (auto& thread : threads) thread.join();
  Log::Debug("last");
  Log::SetMinLevel(LogLevel::Info);
  EXPECT_LE(Log::Lines().size(), Log::MaxKeptLines);
  // The threads write 4 * 3000 lines and one more follows. The lower bound leaves a tenth of
  // slack, so the log need not hold exactly the maximum after trimming.
  EXPECT_GE(Log::Lines().size(), Log::MaxKeptLines * 9 / 10);
  EXPECT_EQ(Log::Lines().back(), "last");
}

TEST(Log, CanBeReadWhileAnotherThreadWrites) {
  Log::ClearLines();
  Log::SetMinLevel(LogLevel::Error);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) Log::Debug("written " + std::to_string(i));
    done = true;
  });
  size_t longest = 0;
  // The writer grows and trims the kept lines under the reader's feet.
  while (!done) {
    size_t n = 0;
    // Looking into each line makes the reader use the strings themselves, not just their number.
    for (const std::string& line : Log::Lines()) n += line.empty() ? 0 : 1;
    longest = std::max(longest, n);
    // The result is ignored; the call is here to search the lines while the writer changes them.
    Log::Contains("written 1999");
  }
  writer.join();
  Log::SetMinLevel(LogLevel::Info);
  EXPECT_LE(longest, Log::MaxKeptLines);
  EXPECT_EQ(Log::Lines().back(), "written 19999");
}
