// Achievements: the counters the progress operations move, the win-all check,
// and the list panel with its rows and claims, over the shipped definitions,
// panel and row templates. Nothing in the game feeds the counters or opens
// the panel, so the tests call the operations and open it themselves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../menu/MenuFixture.h"
#include "engine/Json.h"
#include "features/AchivementController.h"
#include "features/AchivementPanel.h"
#include "platform/Localization.h"
#include "support/Taps.h"

namespace {

using engine::Object;
using engine::testing::TapObject;
using ID = AchivementID;

class AchievementTest : public ::testing::Test {
 public:
  AchievementTest() {
    engine::Log::ClearLines();
    for (const char* name : {"AchivementPanel", "AchivementRow"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    world.WriteAsset("Localization/en", menutest::Shipped("Localization/en"));
    world.WriteAsset("achivement", menutest::Shipped("achivement"));
    Localization::Reset();
    hub().LoadLocalData();
    achievements = Object::Create("Achievements")->AddComponent<AchivementController>();
  }

  DataController& hub() { return world.hub(); }
  int Value(ID id) { return achievements->GetAchivementData(id).CurrentValue; }
  std::vector<AchivementData>& Records() { return hub().GetAchievementData().ListAchivementData; }

  // The shipped panel on a canvas, opened.
  AchivementPanel* OpenPanel() {
    if (!panel) {
      Object* canvas = Object::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
      canvas->AddComponent<engine::GraphicRaycaster>();
      panel = Object::Instantiate(engine::Templates::Get("AchivementPanel"), canvas)->GetComponent<AchivementPanel>();
    }
    panel->OnShow();
    world.h().Step();
    return panel;
  }
  // The rows' achievement values, top to bottom.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& child : panel->Conten->children())
      if (child->activeSelf() && !child->destroyed()) names.push_back(child->name());
    return names;
  }
  ItemAchivement* Row(ID id) const {
    for (const auto& row : panel->itemAchivements)
      if (row && row->gameObject()->name() == std::to_string(static_cast<int>(id))) return row.get();
    return nullptr;
  }

  datatest::DataWorld world;
  AchivementController* achievements = nullptr;
  AchivementPanel* panel = nullptr;
};

TEST_F(AchievementTest, NamesFollowTheValuesAndTheLastIsAchivement0) {
  EXPECT_EQ(AchivementName(ID::Achivement_1), "Achivement_1");
  EXPECT_EQ(AchivementName(ID::Achivement_26), "Achivement_26");
  EXPECT_EQ(AchivementName(ID::Achivement_0), "Achivement_0");
  EXPECT_EQ(static_cast<int>(ID::Achivement_0), 26);
  for (int v = 0; v < kAchivementCount; ++v)
    EXPECT_EQ(AchivementFromName(AchivementName(static_cast<ID>(v))), static_cast<ID>(v));
  EXPECT_FALSE(AchivementFromName("Achivement_27").has_value());
}

TEST_F(AchievementTest, EachOperationMovesItsOwnCounters) {
  struct Case {
    const char* name;
    std::function<void(AchivementController&)> act;
    std::map<ID, int> expected;  // every other counter stays 0
  };
  const std::vector<Case> cases = {
      {"toast 1130", [](auto& a) { a.OnServeFood(1130); }, {{ID::Achivement_1, 1}, {ID::Achivement_26, 1}}},
      {"coffee 1000", [](auto& a) { a.OnServeFood(1000); }, {{ID::Achivement_3, 1}, {ID::Achivement_26, 1}}},
      {"burger 2121", [](auto& a) { a.OnServeFood(2121); }, {{ID::Achivement_4, 1}, {ID::Achivement_26, 1}}},
      {"fries 2000", [](auto& a) { a.OnServeFood(2000); }, {{ID::Achivement_5, 1}, {ID::Achivement_26, 1}}},
      {"hot dog 2263", [](auto& a) { a.OnServeFood(2263); }, {{ID::Achivement_6, 1}, {ID::Achivement_26, 1}}},
      {"soda 2300", [](auto& a) { a.OnServeFood(2300); }, {{ID::Achivement_7, 1}, {ID::Achivement_26, 1}}},
      {"ice cream 3112", [](auto& a) { a.OnServeFood(3112); }, {{ID::Achivement_8, 1}, {ID::Achivement_26, 1}}},
      {"crepe 3251", [](auto& a) { a.OnServeFood(3251); }, {{ID::Achivement_9, 1}, {ID::Achivement_26, 1}}},
      {"shaved ice 3300", [](auto& a) { a.OnServeFood(3300); }, {{ID::Achivement_10, 1}, {ID::Achivement_26, 1}}},
      {"food 1120", [](auto& a) { a.OnServeFood(1120); }, {}},
      {"boosters of a win",
       [](auto& a) { a.OnWinUseItems({100000, 110000, 120000, 100100, 100200, 130000}); },
       {{ID::Achivement_12, 1},
        {ID::Achivement_13, 1},
        {ID::Achivement_14, 1},
        {ID::Achivement_20, 1},
        {ID::Achivement_21, 1}}},
      {"coins, whatever the amount", [](auto& a) { a.OnEarnCoin(250); }, {{ID::Achivement_16, 1}}},
      {"a customer", [](auto& a) { a.OnCustomerServed(); }, {{ID::Achivement_15, 1}}},
      {"a like", [](auto& a) { a.OnCollectLike(); }, {{ID::Achivement_22, 1}}},
      {"combos 2 to 6",
       [](auto& a) {
         for (int combo = 2; combo <= 6; ++combo) a.OnDoCombo(combo);
       },
       {{ID::Achivement_17, 1}, {ID::Achivement_18, 1}, {ID::Achivement_19, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records().clear();
    c.act(*achievements);
    for (int v = 0; v < kAchivementCount; ++v) {
      const auto id = static_cast<ID>(v);
      const auto it = c.expected.find(id);
      EXPECT_EQ(Value(id), it == c.expected.end() ? 0 : it->second) << AchivementName(id);
    }
  }
}

TEST_F(AchievementTest, OnlyTheStreakIsSetBackByZero) {
  achievements->AddAchivementProgress(ID::Achivement_2, 4);
  achievements->AddAchivementProgress(ID::Achivement_3, 4);
  achievements->AddAchivementProgress(ID::Achivement_2, 0);
  achievements->AddAchivementProgress(ID::Achivement_3, 0);
  EXPECT_EQ(Value(ID::Achivement_2), 0);
  EXPECT_EQ(Value(ID::Achivement_3), 4);
  achievements->AddAchivementProgress(ID::Achivement_2, 2);
  EXPECT_EQ(Value(ID::Achivement_2), 2);
}

TEST_F(AchievementTest, AWinAllCheckCountsOneRoundOfWinsPerCall) {
  // Restaurant 2 has four levels.
  for (int level = 1; level <= 4; ++level) hub().SetLevelState(2, level, 1);
  achievements->CheckAchivementWinAllChapter(2);
  EXPECT_EQ(Value(ID::Achivement_24), 1);
  achievements->CheckAchivementWinAllChapter(2);
  EXPECT_EQ(Value(ID::Achivement_24), 1) << "no further wins";
  for (int level = 1; level <= 3; ++level) hub().SetLevelState(2, level, 2);
  achievements->CheckAchivementWinAllChapter(2);
  EXPECT_EQ(Value(ID::Achivement_24), 1) << "level 4 is won only once";
  hub().SetLevelState(2, 4, 2);
  achievements->CheckAchivementWinAllChapter(2);
  EXPECT_EQ(Value(ID::Achivement_24), 2);

  // All three steps claimed: the counter stays.
  achievements->GetAchivementData(ID::Achivement_24).idDone = 3;
  hub().SetLevelState(2, 1, 3), hub().SetLevelState(2, 2, 3), hub().SetLevelState(2, 3, 3), hub().SetLevelState(2, 4, 3);
  achievements->CheckAchivementWinAllChapter(2);
  EXPECT_EQ(Value(ID::Achivement_24), 2);

  // Past restaurant 4 nothing; an undefined restaurant changes nothing and says so.
  const size_t records = Records().size();
  achievements->CheckAchivementWinAllChapter(5);
  EXPECT_EQ(Records().size(), records);
  achievements->CheckAchivementWinAllChapter(4);
  EXPECT_EQ(Records().size(), records);
  EXPECT_TRUE(engine::Log::Contains("no restaurant 4"));
}

TEST_F(AchievementTest, ALookupAppendsAMissingRecordOnce) {
  EXPECT_TRUE(Records().empty());
  achievements->GetAchivementData(ID::Achivement_7).CurrentValue = 3;
  achievements->GetAchivementData(ID::Achivement_7);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].id, "Achivement_7");
  EXPECT_EQ(achievements->GetAchivementCount(), 1);
  hub().SaveData(false);
  world.h().Advance(0.2);
  EXPECT_NE(world.SavedText().find("\"id\":\"Achivement_7\""), std::string::npos);
}

TEST_F(AchievementTest, TheDefaultListHasTwentySevenRowsInValueOrder) {
  EXPECT_TRUE(OpenPanel()->itemAchivements.empty()) << "an empty list shows no rows";
  engine::Object::Destroy(panel->gameObject());
  panel = nullptr;
  world.h().Step();

  hub().GetAchievementData() = achievements->GetDefaultAchievement();
  ASSERT_EQ(achievements->GetAchivementCount(), 27);
  EXPECT_EQ(Records()[0].id, "Achivement_1");
  EXPECT_EQ(Records()[26].id, "Achivement_0");
  OpenPanel();
  ASSERT_EQ(panel->itemAchivements.size(), 27u);
  std::vector<std::string> inOrder;
  for (int v = 0; v < 27; ++v) inOrder.push_back(std::to_string(v));
  EXPECT_EQ(Order(), inOrder);
  ItemAchivement* first = Row(ID::Achivement_1);
  EXPECT_EQ(first->txtName->text, "Toast Master");
  EXPECT_EQ(first->txtDes->text, "Serve 50 breakfast toasts");
  EXPECT_EQ(first->txtComplete->text, "0/50");
  EXPECT_FALSE(first->BtnClaim->activeSelf());
  EXPECT_TRUE(first->BtnClaimDisable->activeSelf());

  // Reached steps go first and completed ones last at the next opening.
  achievements->GetAchivementData(ID::Achivement_5).CurrentValue = 60;
  achievements->GetAchivementData(ID::Achivement_3).idDone = 3;
  panel->OnHide();
  world.h().Advance(0.3);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  OpenPanel();
  const std::vector<std::string> order = Order();
  EXPECT_EQ(order.front(), "4");
  EXPECT_EQ(order.back(), "2");
  EXPECT_EQ(order.size(), 27u);
}

TEST_F(AchievementTest, ThreeClaimsPayEachStepOnceAndAFourthDoesNothing) {
  hub().GetAchievementData() = achievements->GetDefaultAchievement();
  achievements->GetAchivementData(ID::Achivement_1).CurrentValue = 5000;
  hub().SetRuby(10);
  OpenPanel();
  ItemAchivement* row = Row(ID::Achivement_1);
  const AchivementDataDefault* definition = achievements->GetAchivementDataDefault(ID::Achivement_1);
  int rubies = 10;
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(row->txtRuby->text, std::to_string(definition->Reward[step]));
    EXPECT_EQ(row->txtComplete->text, "Completed");
    ASSERT_TRUE(row->BtnClaim->activeInHierarchy());
    EXPECT_EQ(Order().front(), "0") << "a reached step sorts first";
    ASSERT_TRUE(TapObject(row->BtnClaim.get()));
    rubies += definition->Reward[step];
    EXPECT_EQ(hub().Ruby(), rubies);
    EXPECT_EQ(achievements->GetAchivementData(ID::Achivement_1).idDone, step + 1);
  }
  world.h().Advance(0.2);
  EXPECT_NE(world.SavedText().find("\"idDone\":3"), std::string::npos);
  // All claimed: the last step's reward and target, completed, last in the list.
  EXPECT_FALSE(row->BtnClaim->activeSelf());
  EXPECT_FALSE(row->BtnClaimDisable->activeSelf());
  EXPECT_FALSE(row->Reward->activeSelf());
  EXPECT_EQ(row->txtRuby->text, std::to_string(definition->Reward[2]));
  EXPECT_FLOAT_EQ(static_cast<float>(row->progressBar->fillAmount), 1.0f);
  EXPECT_EQ(row->imgMedal->sprite, row->sprMedals[3]);
  EXPECT_EQ(Order().back(), "0");
  row->OnBtnClaimClick();
  EXPECT_EQ(hub().Ruby(), rubies);
  EXPECT_EQ(achievements->GetAchivementData(ID::Achivement_1).idDone, 3);

  // A step not reached pays nothing, whatever calls the handler.
  Row(ID::Achivement_3)->OnBtnClaimClick();
  EXPECT_EQ(hub().Ruby(), rubies);
  EXPECT_EQ(achievements->GetAchivementData(ID::Achivement_3).idDone, 0);
}

TEST_F(AchievementTest, ADefinitionWithoutThreeStepsIsLeftOutAndItsRowHides) {
  achievements->LoadDefaultAchievement(R"({"Achivement":[
      {"id":"Achivement_1","Target":[1,2,3],"Reward":[1,2,3]},
      {"id":"Achivement_2","Target":[1,2],"Reward":[1,2,3]},
      {"id":"Achivement_3","Target":[1,2,3],"Reward":[5]}]})");
  EXPECT_TRUE(engine::Log::Contains("\"Achivement_2\" lacks three targets and rewards"));
  EXPECT_TRUE(engine::Log::Contains("\"Achivement_3\" lacks three targets and rewards"));
  ASSERT_EQ(achievements->achivementDataDefaults.Achivement.size(), 1u);
  EXPECT_EQ(achievements->GetAchivementTarget(ID::Achivement_2), 0);
  hub().GetAchievementData() = achievements->GetDefaultAchievement();
  // Rows for the first three achievements: only the defined one shows.
  achievements->GetAchivementData(ID::Achivement_2);
  achievements->GetAchivementData(ID::Achivement_3);
  OpenPanel();
  EXPECT_EQ(Order(), std::vector<std::string>{"0"});
  achievements->GetAchivementData(ID::Achivement_2).CurrentValue = 10;
  Row(ID::Achivement_2)->OnBtnClaimClick();
  EXPECT_EQ(achievements->GetAchivementData(ID::Achivement_2).idDone, 0);

  achievements->LoadDefaultAchievement("not json");
  EXPECT_TRUE(achievements->achivementDataDefaults.Achivement.empty());
}

TEST_F(AchievementTest, TheFirstControllerStaysAndALaterOneGoes) {
  EXPECT_EQ(AchivementController::Instance(), achievements);
  EXPECT_EQ(achievements->achivementDataDefaults.Achivement.size(), 27u) << "filled from the shipped text";
  engine::Ref<Object> second = Object::Create("Second");
  second->AddComponent<AchivementController>();
  world.h().Step();
  EXPECT_FALSE(second) << "the later copy removed its object";
  EXPECT_EQ(AchivementController::Instance(), achievements);
}

}  // namespace
