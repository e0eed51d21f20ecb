// A whole run with quests unlocked: level 2-1 won straight away, then a start
// from the title screen. The scripted player follows the quests' pointer and
// plays on; every definition has its quest file, three of them activated,
// one of each tier.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "RunFiles.h"
#include "app/Runner.h"
#include "engine/Json.h"
#include "engine/SourceAssets.h"

namespace {

TEST(QuestRun, AfterTwoOneAStartFromTheTitleWritesEveryQuestFileWithOneActiveQuestPerTier) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tolvenari-quest-run-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.play = "2_1";
  o.seconds = 150;
  ASSERT_EQ(app::Run(o), 0);
  std::string err;
  std::optional<GameData> record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  ASSERT_GE(record->GetLevelState(2, 1), 1) << runfiles::ReadLog(dir).substr(0, 4000);
  // Back in the menu after the win: the set is drawn, the pointer followed and the panel closed.
  std::string log = runfiles::ReadLog(dir);
  const std::string drawnLine = "Quests: a new set drawn: ";
  const size_t drawn = log.find(drawnLine);
  ASSERT_NE(drawn, std::string::npos) << log.substr(0, 4000);
  const std::string set = log.substr(drawn + drawnLine.size(), log.find('\n', drawn) - drawn - drawnLine.size());
  const size_t pointer = log.find("(follows the quest pointer)", drawn);
  EXPECT_NE(pointer, std::string::npos);
  EXPECT_NE(log.find("(closes the quest panel)", pointer), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
  std::filesystem::remove(dir / "log.txt");

  // From the title screen: the set is kept (drawn less than 12 hours ago) and listed again.
  o.play.clear();
  o.seconds = 150;
  ASSERT_EQ(app::Run(o), 0);
  log = runfiles::ReadLog(dir);
  EXPECT_NE(log.find("Quests: the active set: " + set + "\n"), std::string::npos) << set << "\n" << log.substr(0, 6000);
  EXPECT_EQ(log.find(drawnLine), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
  const std::filesystem::path folder = dir / "GameEvent" / "Quests";
  const auto services = engine::ParseJson(
      std::string(std::istreambuf_iterator<char>(std::ifstream(std::string(TOLVENARI_SOURCE_ASSETS) +
                                                               "/Templates/GameServices.json")
                                                     .rdbuf()),
                  {}));
  size_t definitions = 0;
  for (const auto& child : services["object"]["children"])
    for (const auto& component : child["components"])
      if (component["type"] == "QuestController") definitions = component["questAssets"].size();
  ASSERT_GT(definitions, 3u);
  size_t files = 0;
  std::multiset<int> activeTiers;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ASSERT_EQ(entry.path().extension(), ".quest") << entry.path();
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const auto quest = engine::ParseJson(text.str());
    if (quest["isActivated"].get<bool>()) activeTiers.insert(quest["tier"].get<int>());
  }
  EXPECT_EQ(files, definitions);
  EXPECT_EQ(activeTiers, (std::multiset<int>{1, 2, 3}));
  std::filesystem::remove_all(dir);
}

}  // namespace
