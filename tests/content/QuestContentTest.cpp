// The shipped quest definitions, as the quest controller of the game's
// services lists them: each reads as its kind, in tier order, with unique ids
// and names; every tier has one quest authored as activated (so a stored set
// lasts its twelve hours) and at least two quests offered without an unlock,
// so a refresh always finds another; each kind listens to the message it
// reads; every phrase key has its English text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SourceAssets.h"
#include "features/Quest.h"

namespace {

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ListedAssets() {
  const auto services = nlohmann::json::parse(Read("Templates/GameServices.json"));
  for (const auto& child : services["object"]["children"])
    for (const auto& component : child["components"])
      if (component["type"] == "QuestController") return component["questAssets"].get<std::vector<std::string>>();
  return {};
}

TEST(QuestContent, TheShippedDefinitionsKeepTheRulesTheDrawsRelyOn) {
  const std::vector<std::string> listed = ListedAssets();
  ASSERT_FALSE(listed.empty()) << "no quest controller in the game's services";
  const auto english = nlohmann::json::parse(Read("Localization/en.json"));
  const std::map<std::string, std::set<int>> messagesOf = {
      {"CoinQuest", {7}}, {"ItemQuest", {13}}, {"LevelQuest", {2}}, {"UpgradeQuest", {14, 15}},
      {"CommonQuest", {151, 152, 153}}};
  std::set<int> ids;
  std::set<std::string> names;
  std::map<int, int> activated, offerable;
  int lastTier = 1;
  for (const std::string& path : listed) {
    SCOPED_TRACE(path);
    const std::string text = Read(path + ".json");
    ASSERT_FALSE(text.empty()) << "missing";
    std::unique_ptr<Quest> quest = Quest::FromAssetText(text, path.substr(path.rfind('/') + 1));
    ASSERT_TRUE(quest);
    EXPECT_TRUE(ids.insert(quest->id).second) << "id " << quest->id << " twice";
    EXPECT_TRUE(names.insert(quest->name).second);
    EXPECT_GE(quest->tier, lastTier) << "listed out of tier order";
    EXPECT_TRUE(quest->tier >= 1 && quest->tier <= 3);
    lastTier = quest->tier;
    EXPECT_GT(quest->rewardThreshold, 0);
    EXPECT_GT(quest->coinReward, 0);
    EXPECT_EQ(quest->count, 0);
    EXPECT_FALSE(quest->isClaimed);
    activated[quest->tier] += quest->isActivated;
    if (std::string(quest->KindName()) != "ItemQuest") ++offerable[quest->tier];
    EXPECT_TRUE(messagesOf.at(quest->KindName()).count(static_cast<int>(quest->messageType)))
        << quest->KindName() << " listens to " << static_cast<int>(quest->messageType);
    EXPECT_NE(quest->description.find("{0}"), std::string::npos);
    for (const std::string& key : {quest->nameKey, quest->descriptionKey})
      EXPECT_TRUE(english.contains(key)) << "no English text for " << key;
    if (english.contains(quest->descriptionKey))
      EXPECT_NE(english[quest->descriptionKey].get<std::string>().find("{0}"), std::string::npos);
  }
  for (int tier = 1; tier <= 3; ++tier) {
    EXPECT_EQ(activated[tier], 1) << "tier " << tier;
    EXPECT_GE(offerable[tier], 2) << "tier " << tier;
  }
  for (const char* key : {"achi_complete", "daily_tittle_mission_end", "daily_tittle_mission_next"})
    EXPECT_TRUE(english.contains(key)) << key;
}

}  // namespace
