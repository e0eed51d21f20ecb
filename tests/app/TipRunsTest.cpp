// The gameplay tips in whole runs of the game, as the scripted player meets
// them: the level-start tips of 1-11, 1-14 and 1-19 played one after another
// on one data folder (the dishes' tips come and go beside them), and a new player's road from the first screen to the
// Play pointer of level 1-2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "RunFiles.h"
#include "app/Runner.h"

namespace {

// A folder of this process's own, so that runs of the suite side by side do not share it.
std::filesystem::path OwnFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TipRuns, EachLevelStartTipShowsOnceAndIsRecordedAcrossRuns) {
  const std::filesystem::path dir = OwnFolder("tolvenari-tip-runs");
  std::filesystem::remove_all(dir);
  struct Step {
    const char* level;
    size_t popups;              // condition and limit popups tapped away
    std::vector<int> recorded;  // the level-start tips' ids in the record afterwards
  } steps[] = {
      {"1_11", 2, {304, 301}},       // no burned food, and the time limit
      {"1_14", 1, {304, 301, 302}},  // no thrown food; the time limit was explained
      {"1_19", 0, {304, 301, 302}},  // both explained already
  };
  size_t logged = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.level);
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.autoplay = true;
    o.play = step.level;
    o.seconds = 12;  // the goal board closes 4 s in
    ASSERT_EQ(app::Run(o), 0);
    const std::string all = runfiles::ReadLog(dir);
    const std::string log = all.substr(logged);
    logged = all.size();
    EXPECT_EQ(Count(log, "tapping TipConditionPanel/Panel/Shade"), step.popups) << log.substr(0, 3000);
    EXPECT_EQ(log.find("[error]"), std::string::npos);
    std::string err;
    std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
    ASSERT_TRUE(saved) << err;
    std::vector<int> tips;
    for (int id : saved->completedTutorials)
      if (id >= 301 && id <= 304) tips.push_back(id);
    EXPECT_EQ(tips, step.recorded);
  }
  std::filesystem::remove_all(dir);
}

TEST(TipRuns, ANewPlayerIsPointedAtPlayOfLevelTwoWhichStartsItAndFreesTheBackKey) {
  const std::filesystem::path dir = OwnFolder("tolvenari-play-tip-walk");
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.seconds = 70;  // the first level, the menu, and into level 1-2
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);

  size_t at = 0;
  for (const char* step :
       {"Level 1_1 won", "Scene loaded: MainMenu", "Level map: level 1_2 selected", "Play tip: pointer made",
        "Play tip: pointer shown", "tapping CanvasCamera/TipPlayPointer/Focus (follows the Play pointer)",
        "Play tip: Play pressed, back key free", "Level map: Play 1_2 in \"Restaurant1\"",
        "Scene loaded: Restaurant1"}) {
    SCOPED_TRACE(step);
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << log.substr(at, 4000);
    at = found;
  }
  // Nothing presses Play while the pointer waits.
  const size_t made = log.find("Play tip: pointer made");
  const size_t shown = log.find("Play tip: pointer shown");
  EXPECT_EQ(log.substr(made, shown - made).find("Level map: Play"), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos);

  std::string err;
  std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(saved) << err;
  const auto& done = saved->completedTutorials;
  EXPECT_EQ(std::count(done.begin(), done.end(), 201), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
