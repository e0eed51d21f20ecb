// The five quest kinds on the game's bus, their texts, and the quest file
// each writes and reads, on the data layer alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/DataFixture.h"
#include "data/MessageManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "features/Quest.h"
#include "platform/Localization.h"

namespace {

using questtest::AssetText;
using questtest::Definition;

class QuestKinds : public ::testing::Test {
 public:
  QuestKinds() {
    engine::Log::ClearLines();
    world.WriteAsset("Localization/en", R"({"quest_1":"Pocket Money","quest_desc_1":"Earn {0} gold today"})");
    Localization::Reset();
    world.hub().LoadLocalData();
  }

  std::unique_ptr<Quest> Make(const Definition& d) {
    std::unique_ptr<Quest> q = Quest::FromAssetText(AssetText(d), d.name);
    EXPECT_TRUE(q) << d.name;
    return q;
  }
  static void Send(BraskoMessageType type, std::vector<MessageValue> payload) {
    MessageManager::Instance()->SendMessage(Message(type, std::move(payload)));
  }
  std::filesystem::path Folder() { return world.h().dataDir() / "GameEvent" / "Quests"; }
  std::string FileText(const std::string& file) {
    std::ifstream in(Folder() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / file, std::ios::binary | std::ios::trunc) << text;
  }
  // Lines that say a definition or a quest file did not read.
  static int Errors() {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.find("does not read") != std::string::npos) ++n;
    return n;
  }

  datatest::DataWorld world;
};

enum class From { Bus, Gold, Item };
struct Sent {
  From from;
  BraskoMessageType type;
  std::vector<int> payload;
};

TEST_F(QuestKinds, EachKindCountsWhatItsMessageCarries) {
  using T = BraskoMessageType;
  const std::vector<Sent> wins = {{From::Bus, T::OnWinGame, {0, 0, 0, 0}}, {From::Bus, T::OnWinGame, {1, 2, 0, 0}},
                                  {From::Bus, T::OnWinGame, {2, 0, 1, 0}}, {From::Bus, T::OnWinGame, {3, 1, 1, 2}},
                                  {From::Bus, T::OnWinGame, {3, 0, 0, 0}}, {From::Bus, T::OnWinGame, {2, 0, 5, 0}}};
  struct Case {
    const char* name;
    Definition quest;
    std::vector<Sent> sent;
    int expected;
  };
  const std::vector<Case> cases = {
      {"coins: gains only, from the gold setter",
       {"Coins", "CoinQuest", 1, 1, 10, 100, false, 7, ""},
       {{From::Gold, T::OnCoinChange, {50}}, {From::Gold, T::OnCoinChange, {-30}}, {From::Gold, T::OnCoinChange, {20}}},
       70},
      {"common: one a message, without payload",
       {"Served", "CommonQuest", 2, 1, 10, 5, false, 151, ""},
       {{From::Bus, T::OnFoodServed, {}}, {From::Bus, T::OnFoodServed, {}}, {From::Bus, T::OnHeartReceived, {}},
        {From::Bus, T::OnFoodServed, {}}},
       3},
      {"item: its own booster only, from the item use",
       {"Anti", "ItemQuest", 3, 1, 10, 5, false, 13, "\"itemType\":100000"},
       {{From::Item, T::OnUseItem, {100000}}, {From::Item, T::OnUseItem, {110000}}, {From::Item, T::OnUseItem, {100000}}},
       2},
      {"item: its default booster is the anti-burn one",
       {"AntiDefault", "ItemQuest", 3, 1, 10, 5, false, 13, ""},
       {{From::Bus, T::OnUseItem, {100300}}, {From::Bus, T::OnUseItem, {100000}}},
       1},
      {"level 0: every win", {"Win0", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":0"}, wins, 6},
      {"level 1: nothing burned", {"Win1", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":1"}, wins, 4},
      {"level 2: nothing thrown", {"Win2", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":2"}, wins, 3},
      {"level 3: nobody unserved", {"Win3", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":3"}, wins, 5},
      {"level 4: only a level won three times before", {"Win4", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":4"},
       wins, 2},
      {"level 4: the first three wins of a level count nothing",
       {"Win4b", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":4"},
       {{From::Bus, T::OnWinGame, {0, 0, 0, 0}}, {From::Bus, T::OnWinGame, {1, 0, 0, 0}},
        {From::Bus, T::OnWinGame, {2, 0, 0, 0}}},
       0},
      {"level, an unknown type: nothing", {"Win7", "LevelQuest", 4, 1, 10, 9, false, 2, "\"questType\":7"}, wins, 0},
      {"upgrade by price: the prices of its own message type",
       {"Spend", "UpgradeQuest", 5, 1, 10, 900, false, 15, "\"isLevelQuest\":false"},
       {{From::Bus, T::OnUpgradeMachine, {2, 300}}, {From::Bus, T::OnUpgradeIngredient, {2, 999}},
        {From::Bus, T::OnUpgradeMachine, {3, 450}}},
       750},
      {"upgrade by level: reaching level 3 only",
       {"Reach", "UpgradeQuest", 6, 1, 10, 2, false, 14, "\"isLevelQuest\":true"},
       {{From::Bus, T::OnUpgradeIngredient, {2, 100}}, {From::Bus, T::OnUpgradeIngredient, {3, 200}},
        {From::Bus, T::OnUpgradeMachine, {3, 10}}, {From::Bus, T::OnUpgradeIngredient, {3, 50}}},
       2},
  };
  world.hub().SetLevelState(1, 2, 1);  // the anti-burn booster is open
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Quest> quest = Make(c.quest);
    quest->Register();
    for (const Sent& s : c.sent) {
      if (s.from == From::Gold) {
        world.hub().SetGold(world.hub().Gold() + s.payload[0]);
      } else if (s.from == From::Item) {
        world.hub().UseItem(s.payload[0], 1);
      } else {
        std::vector<MessageValue> payload(s.payload.begin(), s.payload.end());
        s.payload.empty() ? MessageManager::Instance()->SendMessage(Message(s.type))
                          : Send(s.type, std::move(payload));
      }
    }
    EXPECT_EQ(quest->count, c.expected);
    // Off the bus it counts nothing more.
    quest->UnRegister();
    for (const Sent& s : c.sent) {
      std::vector<MessageValue> payload(s.payload.begin(), s.payload.end());
      Send(s.type, std::move(payload));
    }
    EXPECT_EQ(quest->count, c.expected);
  }
}

TEST_F(QuestKinds, ABoosterQuestIsOfferedOnceItsBoosterUnlocks) {
  std::unique_ptr<Quest> quest = Make({"Anti", "ItemQuest", 3, 1, 10, 5, false, 13, "\"itemType\":100000"});
  EXPECT_FALSE(quest->MeetUnlockRequirement());
  world.hub().SetLevelState(1, 2, 1);  // it unlocks at 1-3
  EXPECT_TRUE(quest->MeetUnlockRequirement());
  for (const char* kind : {"CoinQuest", "CommonQuest", "LevelQuest", "UpgradeQuest"})
    EXPECT_TRUE(Make({"Any", kind, 1, 1, 1, 1, false, 7, ""})->MeetUnlockRequirement()) << kind;
}

TEST_F(QuestKinds, TextsTranslateOrFallBackAndProgressPassesTheThreshold) {
  std::unique_ptr<Quest> known = Make({"Known", "CoinQuest", 1, 1, 10, 5, false, 7, ""});
  EXPECT_EQ(known->Name(), "Pocket Money");
  EXPECT_EQ(known->Description(), "Earn 5 gold today");
  std::unique_ptr<Quest> unknown = Make({"Fallback", "CoinQuest", 2, 1, 10, 5, false, 7, ""});
  EXPECT_EQ(unknown->Name(), "Fallback");
  EXPECT_EQ(unknown->Description(), "Reach 5");
  struct Case {
    int count;
    const char* progress;
    bool completed;
  };
  for (const Case c : {Case{0, "0/5", false}, Case{4, "4/5", false}, Case{5, "Completed", true},
                       Case{12, "Completed", true}}) {
    known->count = c.count;
    EXPECT_EQ(known->Progress(), c.progress) << c.count;
    EXPECT_EQ(known->IsCompleted(), c.completed) << c.count;
  }
  EXPECT_EQ(known->CompareTo(nullptr), 1);
  EXPECT_EQ(known->CompareTo(unknown.get()), -1);
  EXPECT_EQ(unknown->CompareTo(known.get()), 1);
  EXPECT_EQ(known->CompareTo(known.get()), 0);
}

TEST_F(QuestKinds, AnUnknownKindOrAnUnreadableDefinitionIsLeftOutWithALogLine) {
  EXPECT_EQ(Quest::FromAssetText(R"({"kind":"GoldQuest","id":1})", "Odd"), nullptr);
  EXPECT_EQ(Quest::FromAssetText(R"({"kind":"CoinQuest","id":"one"})", "Typed"), nullptr);
  EXPECT_EQ(Quest::FromAssetText("{kind", "Broken"), nullptr);
  EXPECT_EQ(Errors(), 3);
}

// ---- the quest file ----

TEST_F(QuestKinds, EachKindsFileMatchesItsGoldenText) {
  const std::string base =
      R"({"id":7,"tier":2,"coinReward":150,"rewardThreshold":3,"count":4,"tmpCount":1,"isClaimed":true,)"
      R"("isActivated":true,"nameKey":"quest_7","defaultName":"Big Day","descriptionKey":"quest_desc_7",)"
      R"("description":"Reach {0}","messageType":)";
  struct Case {
    Definition quest;
    std::string golden;
  };
  const Case cases[] = {
      {{"Big Day", "CoinQuest", 7, 2, 150, 3, true, 7, ""}, base + "7}"},
      {{"Big Day", "CommonQuest", 7, 2, 150, 3, true, 153, ""}, base + "153}"},
      {{"Big Day", "ItemQuest", 7, 2, 150, 3, true, 13, "\"itemType\":110000"}, base + R"(13,"itemType":110000})"},
      {{"Big Day", "ItemQuest", 7, 2, 150, 3, true, 13, ""}, base + R"(13,"itemType":100000})"},
      {{"Big Day", "LevelQuest", 7, 2, 150, 3, true, 2, "\"questType\":3"}, base + R"(2,"questType":3})"},
      {{"Big Day", "UpgradeQuest", 7, 2, 150, 3, true, 14, "\"isLevelQuest\":true"},
       base + R"(14,"isLevelQuest":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quest.kind + " " + c.quest.extra);
    std::filesystem::remove_all(Folder());
    std::unique_ptr<Quest> quest = Make(c.quest);
    quest->count = 4;
    quest->tmpCount = 1;
    quest->isClaimed = true;
    quest->SaveToJson();
    // Spaces in the name become underscores, in the folder made for it.
    EXPECT_EQ(FileText("Big_Day.quest"), c.golden);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Big Day.quest"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Big_Day.quest.tmp"));
  }
}

TEST_F(QuestKinds, TheReaderTakesOnlyTheProgressFromItsFile) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
    bool activated, claimed;
    int count;
    bool logged;
  };
  const Case cases[] = {
      {"every key", R"({"id":9,"tier":3,"coinReward":999,"rewardThreshold":1,"count":7,"tmpCount":2,"isClaimed":true,)"
                    R"("isActivated":true,"defaultName":"Other","messageType":153,"questType":4})",
       true, true, 7, false},
      {"no claim key: not claimed", R"({"count":3,"isActivated":true})", true, false, 3, false},
      {"an empty object: nothing", "{}", false, false, 0, false},
      {"no file: as the definition holds it", "", true, true, 5, false},
      {"not JSON: taken as missing", "{\"count\":3,", true, true, 5, true},
      {"a key of the wrong kind: taken as missing", R"({"count":"three","isActivated":true})", true, true, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearLines();
    std::filesystem::remove_all(Folder());
    if (!c.file.empty()) WriteFile("Two_Words.quest", c.file);
    std::unique_ptr<Quest> quest = Make({"Two Words", "LevelQuest", 1, 1, 10, 8, true, 2, "\"questType\":0"});
    quest->isClaimed = true;
    quest->count = 5;
    quest->tmpCount = 1;
    quest->LoadFromJson();
    EXPECT_EQ(quest->isActivated, c.activated);
    EXPECT_EQ(quest->isClaimed, c.claimed);
    EXPECT_EQ(quest->count, c.count);
    EXPECT_EQ(quest->tmpCount, c.file.empty() || c.logged ? 1 : c.count);
    // The definition's own fields stay.
    EXPECT_EQ(quest->tier, 1);
    EXPECT_EQ(quest->coinReward, 10);
    EXPECT_EQ(quest->rewardThreshold, 8);
    EXPECT_EQ(quest->defaultName, "Two Words");
    EXPECT_EQ(quest->messageType, BraskoMessageType::OnWinGame);
    EXPECT_EQ(dynamic_cast<LevelQuest&>(*quest).questType, 0);
    EXPECT_EQ(Errors(), c.logged ? 1 : 0);
    // A file that did not read is replaced whole at the next write.
    if (c.logged) {
      quest->SaveToJson();
      EXPECT_EQ(engine::ParseJson(FileText("Two_Words.quest"))["count"], 5);
    }
  }
}

TEST_F(QuestKinds, ActiveDeactiveAndResetChangeTheFlagsAsTheyShould) {
  std::unique_ptr<Quest> quest = Make({"Flags", "CommonQuest", 1, 1, 10, 8, false, 151, ""});
  quest->Active();
  EXPECT_EQ(engine::ParseJson(FileText("Flags.quest"))["isActivated"], true);
  quest->Register();
  MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnFoodServed));
  quest->isClaimed = true;
  quest->Deactive();
  EXPECT_FALSE(quest->isActivated);
  EXPECT_FALSE(quest->isClaimed);
  EXPECT_EQ(quest->count, 0);
  EXPECT_NE(FileText("Flags.quest").find("\"count\":0,\"tmpCount\":0,\"isClaimed\":false,\"isActivated\":false"),
            std::string::npos);
  // Off the bus.
  MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnFoodServed));
  EXPECT_EQ(quest->count, 0);
  // Reset neither saves nor leaves the bus.
  quest->Register();
  quest->count = 4;
  quest->isActivated = true;
  quest->Reset();
  EXPECT_EQ(quest->count, 0);
  EXPECT_FALSE(quest->isActivated);
  EXPECT_EQ(engine::ParseJson(FileText("Flags.quest"))["count"], 0);
  MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnFoodServed));
  EXPECT_EQ(quest->count, 1);
}

}  // namespace
