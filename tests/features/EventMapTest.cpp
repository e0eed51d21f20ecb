// An event restaurant's map in the menu: its rows, chest, focus and scroll by
// the progress made and the chests paid, Play with its energy, boosters and
// "current_level", the chests' previews and payouts, and the preview's
// countdown and Play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EventFixture.h"
#include "data/DataController.h"
#include "data/IMessageHandle.h"
#include "data/MessageManager.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "menu/LevelMapSections.h"
#include "platform/Analytics.h"

namespace eventtest {
namespace {

TEST_F(EventTest, TheMapShowsTheStagesReachedClosedByTheirChest) {
  struct Case {
    const char* name;
    std::function<void(EventTest&)> setup;
    const char* rows;
    const char* looks;
    int selected;
    bool play;
    const char* chest;  // the chest's count, "" for none
    int scroll;         // the scroll target set by the opening, -1 for none
  };
  const std::vector<Case> cases = {
      {"fresh", [](EventTest&) {}, "1 2 3|4 5 chest", "CLLLL", 1, true, "0/5", -1},
      {"levels 1 to 5 won, chest waiting", [](EventTest& t) { t.WinEvent(51, 5); }, "1 2 3|4 5 chest", "WWWWW", 5,
       false, "5/5", -1},
      {"the first chest opened",
       [](EventTest& t) {
         t.WinEvent(51, 5);
         t.events().SetRestaurantRewarded(51, 0);
       },
       "1 2 3|4 5 6|7 8 9|10 chest", "WWWWWCLLLL", 6, true, "5/10", -1},
      {"everything won and paid",
       [](EventTest& t) {
         t.WinEvent(51, 15);
         t.events().SetRestaurantRewarded(51, 2);
       },
       "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15", "WWWWWWWWWWWWWWW", 1, false, "", -1},
      {"back from level 9: its row",
       [](EventTest& t) {
         t.WinEvent(51, 9);
         t.events().SetRestaurantRewarded(51, 0);
         t.levels().HandPassedEventLevel(LevelDataController::GetEventLevelData(51, 9));
       },
       "1 2 3|4 5 6|7 8 9|10 chest", "WWWWWWWWWC", 10, true, "9/10", 241},
  };
  OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events().GetGameData() = GameData{};
    events().SetRestaurantRewarded(51, -1);
    Map(51)->levelContainer->SetAnchoredPosition({0, 0});
    c.setup(*this);
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/EventRestaurants/Event51Button"));
    EventLevelSelectorController* map = Map(51);
    EXPECT_EQ(map->isScrollDirty, c.scroll >= 0);
    if (c.scroll >= 0) EXPECT_EQ(map->targetScrollValue, c.scroll);
    world.h().Advance(0.25);
    EXPECT_TRUE(MapShown(51));
    EXPECT_EQ(map->restaurantText->text, "Event 51");
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Looks(), c.looks);
    ASSERT_TRUE(map->currentLevelBtn);
    EXPECT_EQ(map->currentLevelBtn->index, c.selected);
    EXPECT_TRUE(map->currentLevelBtn->focusFrame->activeSelf());
    EXPECT_EQ(PlayShown(), c.play);
    if (*c.chest) {
      ASSERT_TRUE(Chest());
      EXPECT_EQ(Chest()->keyCountText->text, c.chest);
    } else {
      EXPECT_EQ(Chest(), nullptr);
    }
    EXPECT_FALSE(MapShown(52));
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/EventRestaurants/EventMap51/Panel/Body/Close"));
    world.h().Advance(0.5);
    EXPECT_FALSE(MapShown(51));
    EXPECT_TRUE(map->activeLvlContainer.empty());
  }
}

TEST_F(EventTest, SelectingAnotherLevelDisarmsTheBoostersAndShowsItsDetails) {
  WinEvent(51, 2);
  OpenMap(51);
  EventLevelSelectorController* map = Map(51);
  ASSERT_EQ(map->currentLevelBtn->index, 3);
  struct Heard : IMessageHandle {
    Heard() { MessageManager::Instance()->AddSubcriber(BraskoMessageType::OnOpenLevelSelect, this); }
    void Handle(const Message& m) override { got.push_back({m.IntAt(0), m.IntAt(1)}); }
    std::vector<std::vector<int>> got;
  } heard;
  levels().items = {100300};
  // The same level again keeps the armed booster.
  ASSERT_TRUE(engine::testing::TapObject(map->currentLevelBtn->gameObject()));
  EXPECT_EQ(levels().items, std::vector<int>{100300});
  // A won level: its details, no Play, and the boosters disarmed.
  ASSERT_TRUE(engine::testing::TapObject(map->GetLevelBtn(51, 1)->gameObject()));
  EXPECT_EQ(map->currentLevelBtn->index, 1);
  EXPECT_FALSE(PlayShown());
  EXPECT_EQ(map->objectiveText->text, "30");
  EXPECT_TRUE(map->subLevelBtns[0]->key->activeSelf());
  // A locked level is not selected.
  ASSERT_TRUE(engine::testing::TapObject(map->GetLevelBtn(51, 4)->gameObject()));
  EXPECT_EQ(map->currentLevelBtn->index, 1);
  EXPECT_EQ(heard.got, (std::vector<std::vector<int>>{{51, 3}, {51, 1}}));
}

TEST_F(EventTest, ScrollPositionsOfTheRows) {
  struct Case {
    int level, rows, pos;
  };
  for (const Case& c : std::vector<Case>{{1, 2, 0},
                                         {6, 4, 0},
                                         {7, 3, 14},
                                         {7, 5, 241},
                                         {10, 5, 468},
                                         {13, 10, 695},
                                         {28, 10, 1603}}) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.rows) + " rows");
    EXPECT_EQ(levelmap::ContentScrollPos(c.level, c.rows), c.pos);
  }
  // The map's own answer counts its rows: five once the first chest is paid.
  WinEvent(51, 5);
  events().SetRestaurantRewarded(51, 0);
  OpenMap(51);
  ASSERT_EQ(Map(51)->activeLvlContainer.size(), 4u);
  EXPECT_EQ(Map(51)->GetContentScrollPos(10), levelmap::ContentScrollPos(10, 4));
  EXPECT_EQ(Map(51)->GetContentScrollPos(10), 241);
}

TEST_F(EventTest, PlayWithUnlimitedEnergyTakesTheArmedBoostersAndLoadsTheEventScene) {
  hub().SetEnergy(3);
  hub().AddUnlimitedEnergy(30);
  hub().AddItem(100000, 2);
  hub().AddItem(110000, 1);
  OpenMap(51);
  levels().items = {100000, 110000};
  ASSERT_TRUE(TapPlay());
  ASSERT_TRUE(TapPlay());  // within the second: ignored
  world.h().Advance(0.9);
  EXPECT_FALSE(SceneController::Instance()->isLoading());
  world.h().Advance(0.2);
  EXPECT_TRUE(engine::Log::Contains("Event map: Play 51_1 in \"Restaurant51\""));
  EXPECT_EQ(hub().Energy(), 3);
  EXPECT_EQ(hub().GetItemQuantity(100000), 1);
  EXPECT_EQ(hub().GetItemQuantity(110000), 0);
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
}

TEST_F(EventTest, PlayWithoutEnergyOpensTheBuyEnergyPopupAndAnswersAgain) {
  OpenMenu();
  auto* energy = Object::Create("Energy")->AddComponent<EnergyController>();
  energy->buyEnergyPanelTemplate = engine::Templates::Get("EnergyPanel")->GetComponent<EnergyPanelController>();
  energy->cameraCanvas = menu->cameraCanvas.get();
  world.h().Step();
  hub().SetEnergy(0);
  OpenMap(51);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(TapPlay());
    EXPECT_TRUE(Map(51)->isLockUI);
    world.h().Advance(1.1);
    EXPECT_EQ(Object::FindObjectsOfType<EnergyPanelController>().size(), 1u);
    EXPECT_FALSE(Map(51)->isLockUI);
    EXPECT_EQ(hub().Energy(), 0);
    EXPECT_FALSE(SceneController::Instance()->isLoading());
    for (auto* popup : Object::FindObjectsOfType<EnergyPanelController>()) Object::Destroy(popup->gameObject());
    world.h().Step();
  }
  EXPECT_FALSE(engine::Log::Contains("Event map: Play 51_1"));
}

TEST_F(EventTest, PlayRaisesCurrentLevelOnly) {
  struct Case {
    int before;
    int level;
    int after;
    const char* property;  // "" when not set
  };
  for (const Case& c : std::vector<Case>{{0, 3, 5003, "51_3"}, {1210, 3, 5003, "51_3"}, {5010, 3, 5010, ""}}) {
    SCOPED_TRACE(c.before);
    engine::Prefs::SetInt("current_level", c.before);
    WinEvent(51, c.level - 1);
    const size_t props0 = analytics->userProperties().size();
    OpenMap(51);
    ASSERT_EQ(Map(51)->currentLevelBtn->index, c.level);
    ASSERT_TRUE(TapPlay());
    EXPECT_EQ(engine::Prefs::GetInt("current_level", 0), c.after);
    const auto& props = analytics->userProperties();
    if (*c.property) {
      ASSERT_EQ(props.size(), props0 + 1);
      EXPECT_EQ(props.back().name, "current_level");
      EXPECT_EQ(props.back().value, c.property);
    } else {
      EXPECT_EQ(props.size(), props0);
    }
    // Closed under its Play: nothing starts, and Play answers at the next opening.
    Map(51)->HidePanel();
    world.h().Advance(1.2);
    EXPECT_FALSE(SceneController::Instance()->isLoading());
    EXPECT_FALSE(Map(51)->isLockUI);
  }
  EXPECT_EQ(hub().Energy(), 5);
}

// ---- chests ----

TEST_F(EventTest, AFullChestOpensOncePaysItsStageAndGrowsTheMap) {
  struct Case {
    const char* name;
    int won;
    int paidBefore;
    const char* reward;  // "" when nothing is paid
    int paidAfter;
    const char* rows;
    const char* chest;
  };
  const std::vector<Case> cases = {
      {"the first stage", 5, -1, "100600:60 100300:3", 0, "1 2 3|4 5 6|7 8 9|10 chest", "5/10"},
      {"the second stage", 10, 0,
       "100500:50 100600:120 100000:1 110000:1 120000:1 100100:1 100200:1 100300:1 101000:1", 1,
       "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15|chest", "10/15"},
      {"the last stage", 15, 1,
       "100500:50 100600:120 100000:2 110000:2 120000:2 100100:2 100200:2 100300:2 101000:2", 2,
       "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15|chest", ""},
  };
  OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events().GetGameData() = GameData{};
    WinEvent(51, c.won);
    events().SetRestaurantRewarded(51, c.paidBefore);
    reward->tmpItemIds.clear();
    OpenMap(51);
    EventLevelBoxController* chest = Chest();
    ASSERT_TRUE(chest);
    auto* skeleton = chest->boxSkeleton.get();
    skeleton->ClearCalls();
    for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(engine::testing::TapObject(chest->gameObject()));
    EXPECT_EQ(skeleton->calls(), std::vector<std::string>{"SetAnimation(0,click_open,false)"});
    world.h().Advance(0.7);
    EXPECT_EQ(ChestProgress(51), c.paidBefore);
    world.h().Advance(0.3);
    EXPECT_EQ(Reward(), c.reward);
    EXPECT_FALSE(reward->videoRewardBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(ChestProgress(51), c.paidAfter);
    world.h().Advance(0.5);
    if (*c.chest) {
      EXPECT_EQ(Rows(), c.rows);
      ASSERT_TRUE(Chest());
      EXPECT_EQ(Chest()->keyCountText->text, c.chest);
      EXPECT_EQ(Map(51)->currentLevelBtn->index, c.won + 1);
      EXPECT_TRUE(PlayShown());
    } else {
      EXPECT_EQ(Chest(), nullptr);
    }
    reward->HidePopup();
    Map(51)->HidePanel();
    world.h().Advance(0.5);
  }
}

// A stage whose last levels need no win opens its chest early: it pays
// nothing, yet the stage counts as paid.
TEST_F(EventTest, AChestOpenedAtAnotherLevelPaysNothingButRecordsTheStage) {
  for (int id = 8; id <= 10; ++id) EventLevel(51, id, 0);
  WinEvent(51, 7);
  events().SetRestaurantRewarded(51, 0);
  OpenMap(51);
  world.h().Advance(1);  // the map scrolls to the waiting chest
  ASSERT_TRUE(Chest());
  EXPECT_EQ(Chest()->keyCountText->text, "10/10");
  ASSERT_TRUE(engine::testing::TapObject(Chest()->gameObject()));
  world.h().Advance(1.5);
  EXPECT_TRUE(reward->tmpItemIds.empty());
  EXPECT_FALSE(reward->rewardPanel->activeInHierarchy());
  EXPECT_EQ(ChestProgress(51), 1);
}

TEST_F(EventTest, ARestaurantWithoutStagesShowsAnEmptyMap) {
  world.WriteAsset("Events/RestaurantsData/res_config_52", EventRestaurant(52, ""));
  Object::Destroy(EventDataController::Instance()->gameObject());
  world.h().Step();
  StartStore();
  OpenMap(52);
  EXPECT_TRUE(MapShown(52));
  EXPECT_TRUE(Map(52)->activeLvlContainer.empty());
  EXPECT_EQ(Chest(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Event map: restaurant 52 has no stages; the map is empty"));
}

TEST_F(EventTest, AnIncompleteChestPreviewsItsContents) {
  struct Case {
    int won;
    int paid;
    const char* count;
    std::vector<int> cards;  // the cards shown
    std::vector<std::string> amounts;
  };
  const std::vector<Case> cases = {
      {3, -1, "3/5", {1, 2}, {"60 mins", "3"}},
      {5, 0, "5/10", {3, 4, 5}, {"50", "120 mins", "7"}},
      {12, 1, "12/15", {3, 4, 5}, {"50", "120 mins", "14"}},
  };
  OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    events().GetGameData() = GameData{};
    WinEvent(51, c.won);
    events().SetRestaurantRewarded(51, c.paid);
    OpenMap(51);
    ASSERT_TRUE(Chest());
    EXPECT_EQ(Chest()->keyCountText->text, c.count);
    // The player drags the map down to the chest.
    engine::RectTransform* content = Map(51)->levelContainer.get();
    const float view = content->gameObject()->parent()->GetComponent<engine::RectTransform>()->size().y;
    content->SetAnchoredPosition({0, std::max(0.0f, content->size().y - view)});
    world.h().Step();
    const int stack0 = stack->StackLenght();
    ASSERT_TRUE(engine::testing::TapObject(Chest()->gameObject()));
    auto* preview = Object::FindObjectOfType<EventRewardIntroController>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->gameObject()->parent()->name(), "CanvasOverlay");
    EXPECT_EQ(stack->StackLenght(), stack0) << "the back key leaves the preview alone";
    std::vector<int> shown;
    std::vector<std::string> amounts;
    for (int i = 0; i < 6; ++i)
      if (preview->rewardElements[i]->activeSelf()) {
        shown.push_back(i);
        amounts.push_back(preview->rewardElements[i]->GetComponentInChildren<engine::Text>()->text);
      }
    EXPECT_EQ(shown, c.cards);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(ChestProgress(51), c.paid);
    ASSERT_TRUE(engine::testing::TapObject(preview->gameObject()->Find("Frame/Close")));
    world.h().Advance(0.3);
    EXPECT_EQ(Object::FindObjectOfType<EventRewardIntroController>(), nullptr);
    Map(51)->HidePanel();
    world.h().Advance(0.3);
  }
}

// The countdown runs three days from the week stamp; a stamp never stored
// reads as now (to the float's minute), and an old one shows below zero.
TEST_F(EventTest, ThePreviewCountsDownFromTheWeekStamp) {
  struct Case {
    const char* name;
    double ageHours;  // below 0: no stamp stored
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"no stamp", -1, {"72h 0m", "71h 59m"}},
      {"100 hours old", 100, {"-28h 0m", "-27h -59m", "-28h -1m"}},
  };
  OpenMenu();
  WinEvent(51, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ageHours >= 0)
      engine::Prefs::SetFloat(EventDataController::EVENT_TIME_STAMP,
                              static_cast<float>(DataController::NowStamp() - c.ageHours * 3600));
    else engine::Prefs::DeleteKey(EventDataController::EVENT_TIME_STAMP);
    OpenMap(51);
    ASSERT_TRUE(engine::testing::TapObject(Chest()->gameObject()));
    auto* preview = Object::FindObjectOfType<EventRewardIntroController>();
    ASSERT_TRUE(preview);
    const std::string text = preview->countDownText->text;
    EXPECT_NE(std::find(c.texts.begin(), c.texts.end(), text), c.texts.end()) << text;
    // Not refreshed while open.
    world.h().clock().Advance(600);
    world.h().Advance(1);
    EXPECT_EQ(preview->countDownText->text, text);
    Object::Destroy(preview->gameObject());
    Map(51)->HidePanel();
    world.h().Advance(0.3);
  }
}

TEST_F(EventTest, PlayOnAPreviewOpensTheMapOfItsOwnRestaurant) {
  OpenMap(52);
  ASSERT_TRUE(Chest());
  ASSERT_TRUE(engine::testing::TapObject(Chest()->gameObject()));
  auto* preview = Object::FindObjectOfType<EventRewardIntroController>();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->eventId, 52);
  Map(52)->HidePanel();
  world.h().Advance(0.3);
  ASSERT_FALSE(MapShown(52));
  ASSERT_TRUE(engine::testing::TapObject(preview->gameObject()->Find("Frame/Play")));
  ASSERT_TRUE(engine::testing::TapObject(preview->gameObject()->Find("Frame/Play")));
  world.h().Advance(0.3);
  EXPECT_EQ(Object::FindObjectOfType<EventRewardIntroController>(), nullptr);
  EXPECT_TRUE(MapShown(52));
  EXPECT_FALSE(MapShown(51));
  EXPECT_EQ(events().currentChapter, 52);
}

}  // namespace
}  // namespace eventtest
