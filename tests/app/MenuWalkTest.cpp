// A new player's road from the first screen, as the scripted player walks
// it: the first level, the menu, restaurant 1's map, Play on level 1-2, its
// win, and back in the menu the key of 1-2 in its box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "RunFiles.h"
#include "app/Runner.h"

namespace {

TEST(MenuWalk, FromTheFirstScreenThroughTheMapIntoLevelTwoAndBack) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenari-menu-walk-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  // Long enough for both levels and the key's flight; the player then starts 1-3.
  o.seconds = 95;
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);

  // Each step follows the one before.
  runfiles::ExpectInOrder(
      log, {"Level 1_1 won", "Scene loaded: MainMenu", "Level map: level 1_2 selected",
            "Key box: the key of level 1_1 is in, 1/10", "Level map: Play 1_2 in \"Restaurant1\", energy 4 left",
            "Scene loaded: Restaurant1", "Level 1_2 won", "Scene loaded: MainMenu", "Level map: level 1_3 selected",
            "Key box: the key of level 1_2 is in, 2/10"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(log.find("[error]"), std::string::npos);

  std::string err;
  std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(saved) << err;
  EXPECT_EQ(saved->GetLevelState(1, 2), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
