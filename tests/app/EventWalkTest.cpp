// An event restaurant's road as the scripted player walks it from a fresh
// data folder: its first level straight from the command line, the win kept
// in the event record only, and back in the menu the restaurant's map open
// again on level 2, whose Play starts the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunFiles.h"
#include "app/Runner.h"

namespace {

class EventWalk : public ::testing::TestWithParam<int> {};

TEST_P(EventWalk, FirstLevelWonKeptInTheEventRecordAndTheMapReopensOnLevelTwo) {
  const int chapter = GetParam();
  const std::string c = std::to_string(chapter);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenari-event-walk-" + c);
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.play = c + "_1";
  o.seconds = 100;
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);

  runfiles::ExpectInOrder(log, {"Scene loaded: Restaurant" + c, "Level " + c + "_1 won",
                                "Event win: level " + c + "_1 won in the event record", "Scene loaded: MainMenu",
                                "Event map: restaurant " + c + " up to level 5, 2 rows, focus 2",
                                "Event map: level " + c + "_2 selected",
                                "Event map: Play " + c + "_2 in \"Restaurant" + c + "\""});
  if (HasFatalFailure()) return;
  EXPECT_EQ(log.find("[error]"), std::string::npos);

  std::string err;
  std::optional<GameData> events = runfiles::ReadSaved(dir, err, "event_data.dat");
  ASSERT_TRUE(events) << err;
  EXPECT_EQ(events->GetLevelState(chapter, 1), 1);
  std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(saved) << err;
  // The main record may list event levels it was asked about, never as won.
  for (const LevelState& s : saved->levelStates)
    if (s.chapterId >= 51) EXPECT_EQ(s.level, 0) << "event level " << s.chapterId << "_" << s.id << " won in data.dat";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BothEventRestaurants, EventWalk, ::testing::Values(51, 52));

}  // namespace
