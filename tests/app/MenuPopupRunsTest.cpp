// Whole runs of the game as the scripted player plays them through the menu's
// popups: with no energy left and rubies to spare, Play opens the buy-energy
// popup, the player refills and the level starts; after the first win of 1-7
// the rate-us popup gets five stars and the player goes on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "RunFiles.h"
#include "app/Runner.h"
#include "data/DataController.h"
#include "engine/Clock.h"

namespace {

size_t Find(const std::string& log, const std::string& step, size_t from) {
  const size_t at = log.find(step, from);
  EXPECT_NE(at, std::string::npos) << step << "\n" << log.substr(from, 3000);
  return at == std::string::npos ? from : at;
}

TEST(MenuPopupRun, NoEnergyAndAHundredRubiesRefillsAtPlayAndLoadsTheLevel) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenari-energy-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  // The first level and back in the menu.
  o.seconds = 60;
  ASSERT_EQ(app::Run(o), 0);
  std::string err;
  std::optional<GameData> record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  ASSERT_EQ(record->GetLevelState(1, 1), 1);
  record->energy = 0;
  record->ruby = 100;
  record->energyTimeStamp = DataController::ConvertToUnixTime(engine::SystemClock().UtcNow());
  record->unlimitedEnergyTime = 0;
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "data.dat", engine::EncodeNrbfString(engine::ToJsonText(*record))));
  std::filesystem::remove(dir / "log.txt");

  o.seconds = 35;
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);
  size_t at = Find(log, "Scene loaded: MainMenu", 0);
  at = Find(log, "(plays level 1_2)", at);
  at = Find(log, "(refills the energy with 100 rubies)", at);
  at = Find(log, "Level map: Play 1_2 in \"Restaurant1\", energy 4 left", at);
  Find(log, "Scene loaded: Restaurant1", at);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  EXPECT_EQ(record->ruby, 60);
  std::filesystem::remove_all(dir);
}

TEST(MenuPopupRun, AFreshRunRatesFiveStarsAfterOneSevenAndPlaysOn) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenari-rate-us-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.seconds = 450;
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);
  size_t at = Find(log, "Level 1_7 won", 0);
  at = Find(log, "Rate us: opening", at);
  at = Find(log, "(rates five stars)", at);
  at = Find(log, "(goes on after rating)", at);
  at = Find(log, "market://details?id=com.quil.game.voza.derodir.tolvenari", at);
  Find(log, "Level 1_8 won", at);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
