// The campaign player from a fresh record: it spends the gold of its first
// wins on upgrades in the detail panel before the next level, notes each
// level's result with the upgrades it had, keeps the record each level
// started from, and the run ends after the levels it was asked to play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunFiles.h"
#include "app/Runner.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CampaignWalk, UpgradesBetweenLevelsAndNotesEachLevel) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenari-campaign-walk-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.settings = {"autoplay_campaign=1", "autoplay_levels=4"};
  o.seconds = 900;  // far more than four levels take: the run ends on its own
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);
  EXPECT_EQ(log.find("Stopped after 54000 frames"), std::string::npos) << "the run went on past its levels";
  EXPECT_EQ(log.find("[error]"), std::string::npos);

  const std::vector<std::string> results = Lines(dir / "autoplay_results.txt");
  ASSERT_EQ(results.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(results[i]);
    EXPECT_EQ(results[i].rfind("Level 1_" + std::to_string(i + 1) + " won", 0), 0u);
    EXPECT_NE(results[i].find("| delay 0.25 | stations 100:"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "campaign" / ("level_1_" + std::to_string(i + 1) + ".dat")));
  }
  // The gold of the first wins went on upgrades, each bought before the next Play.
  const size_t bought = log.find("Autoplay: tapping CanvasCamera/DetailPanel/Panel/Body/");
  ASSERT_NE(bought, std::string::npos);
  EXPECT_NE(log.find(" gold)", bought), std::string::npos);
  EXPECT_LT(bought, log.find("Level map: Play 1_3"));
  std::string err;
  std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(saved) << err;
  int raised = 0;
  for (int id : {100, 110, 120}) raised += saved->GetMachineState(id) > 1;
  for (int id : {1100, 5, 10, 1000}) raised += saved->GetIngredientState(id) > 1;
  EXPECT_GT(raised, 0);
  EXPECT_NE(results.back().find(":2"), std::string::npos) << "the last line shows an upgraded level";
  std::filesystem::remove_all(dir);
}

// A level started again (after a loss, for a key's second win, or once the restaurant is played over)
// keeps the record of its first start, which is what the player had on reaching it.
TEST(CampaignWalk, ALevelStartedAgainKeepsTheRecordOfItsFirstStart) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tolvenari-campaign-first-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "campaign");
  const std::string first = "the record of the first start";
  std::ofstream(dir / "campaign" / "level_1_1.dat") << first;
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.settings = {"autoplay_campaign=1", "autoplay_levels=2"};
  o.seconds = 600;
  ASSERT_EQ(app::Run(o), 0);
  const std::vector<std::string> results = Lines(dir / "autoplay_results.txt");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rfind("Level 1_1 ", 0), 0u) << results[0];
  EXPECT_EQ(Lines(dir / "campaign" / "level_1_1.dat"), std::vector<std::string>{first});
  // A level started for the first time is kept as ever.
  EXPECT_TRUE(std::filesystem::exists(dir / "campaign" / "level_1_2.dat"));
  std::filesystem::remove_all(dir);
}

}  // namespace
