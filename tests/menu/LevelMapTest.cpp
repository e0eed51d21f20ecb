// The level map of the detail panel: its rows and key box by the progress
// made, the automatic selection and its scroll, and Play with its scene,
// tutorial ids, energy and boosters.
#include <gtest/gtest.h>

#include "LevelMapFixture.h"
#include "engine/Log.h"
#include "features/EnergyController.h"
#include "menu/LevelSelectHelper.h"
#include "menu/LevelStart.h"
#include "menu/TooltipController.h"
#include "platform/Localization.h"

namespace menutest {
namespace {

using engine::Prefs;

std::string Sprite(const LevelBtnController* b) { return b->cakeBackground->sprite; }

TEST_F(LevelMapTest, TheMapShowsTheSectionInPlayClosedByItsBox) {
  struct Case {
    const char* name;
    std::function<void(LevelMapTest&)> setup;
    const char* rows;
    int selected;
    const char* count;  // the box's count once settled, "" for no box
  };
  const std::vector<Case> cases = {
      {"fresh", [](LevelMapTest&) {}, "1 2 3|4 5 6|7 8 9|10 box", 1, "0/10"},
      {"a section of 12 with keys missing", [](LevelMapTest& t) { t.WinAll(1, 11, 1); },  // level 5 still owes its key
       "1 2 3|4 5 6|7 8 9|10 11 12|box", 11, "10/12"},
      {"every key of the first section in: its box waits",
       [](LevelMapTest& t) {
         t.WinAll(1, 10, 1);
         t.hub().SetLevelState(1, 5, 2);
       },
       "1 2 3|4 5 6|7 8 9|10 box", 10, "10/10"},
      {"the first section's box opened: the next one shows",
       [](LevelMapTest& t) {
         t.WinAll(1, 10, 1);
         t.hub().SetLevelState(1, 5, 2);
         t.hub().GetGameData().SetKeyBoxOpened(1, 10);
       },
       "1 2 3|4 5 6|7 8 9|10 11 12|box", 11, "10/12"},
      {"every level won once", [](LevelMapTest& t) { t.WinAll(1, 16, 1); },
       "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15|16 box", 5, "15/16"},
      {"reward collected",
       [](LevelMapTest& t) {
         t.WinAll(1, 16, 1);
         t.hub().SetLevelState(1, 5, 2);
         t.hub().SetRestaurantRewarded(1);
       },
       "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15|16", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinAll(1, 16, 0);
    hub().GetGameData() = GameData{};
    c.setup(*this);
    OpenRestaurant(1);
    EXPECT_EQ(Rows(), c.rows);
    ASSERT_TRUE(map()->currentLevelBtn);
    EXPECT_EQ(map()->currentLevelBtn->index, c.selected);
    world.h().Advance(0.5);
    if (*c.count) {
      ASSERT_TRUE(Box());
      EXPECT_EQ(Box()->keyCountText->text, c.count);
    } else {
      EXPECT_EQ(Box(), nullptr);
    }
    panel()->OnHide();
    world.h().Advance(0.5);
  }
}

TEST_F(LevelMapTest, ButtonsTakeTheirKindFromTheCurrentLevel) {
  OpenRestaurant(1);
  EXPECT_EQ(Sprite(Button(1, 1)), "LevelCurrent");
  EXPECT_TRUE(Button(1, 1)->canInteract);
  EXPECT_TRUE(Button(1, 1)->key->activeSelf());
  EXPECT_EQ(Sprite(Button(1, 2)), "LevelLocked");
  EXPECT_FALSE(Button(1, 2)->canInteract);
  EXPECT_FALSE(Button(1, 2)->key->activeSelf());
  // A locked level ignores its tap.
  ASSERT_TRUE(engine::testing::TapObject(Button(1, 2)->gameObject()));
  EXPECT_EQ(map()->currentLevelBtn->index, 1);
  panel()->OnHide();
  world.h().Advance(0.5);

  // Every level won once: the next pass starts at 1 and none is current.
  WinAll(1, 16, 1);
  OpenRestaurant(1);
  for (int id = 1; id <= 16; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Sprite(Button(1, id)), "LevelPlayed");
    EXPECT_FALSE(Button(1, id)->bgStar->gameObject()->activeSelf());
    EXPECT_TRUE(Button(1, id)->stars[0]->activeSelf());
  }
  // Only level 5 still owes its key.
  EXPECT_TRUE(Button(1, 5)->key->activeSelf());
  EXPECT_FALSE(Button(1, 6)->key->activeSelf());
}

TEST_F(LevelMapTest, RestaurantOneWaitsOnLevelElevenWhileItHasOneWin) {
  for (int eleventh : {1, 2}) {
    SCOPED_TRACE(eleventh);
    WinAll(1, 11, 1);
    hub().SetLevelState(1, 5, 2);
    hub().SetLevelState(1, 11, eleventh);
    OpenRestaurant(1);
    EXPECT_EQ(map()->currentLevelBtn->index, eleventh == 1 ? 11 : 12);
    panel()->OnHide();
    world.h().Advance(0.5);
  }
}

TEST_F(LevelMapTest, SelectingALevelShowsItsWinsAndTellsTheBus) {
  WinAll(1, 4, 1);
  hub().SetLevelState(1, 2, 3);
  hub().SetLevelState(1, 4, 3);
  OpenRestaurant(1);
  ASSERT_TRUE(engine::testing::TapObject(Button(1, 2)->gameObject()));
  EXPECT_EQ(map()->currentLevelBtn->index, 2);
  EXPECT_TRUE(Button(1, 2)->focusFrame->activeSelf());
  EXPECT_FALSE(Button(1, 4)->focusFrame->activeSelf());
  // Won three times, not an extra job: the notice instead of Play.
  EXPECT_FALSE(map()->playBtn->activeSelf());
  EXPECT_TRUE(map()->notify->activeSelf());
  for (auto& marker : map()->subLevelBtns) EXPECT_TRUE(marker->stars[0]->activeSelf());
  EXPECT_TRUE(map()->subLevelBtns[0]->key->activeSelf());
  EXPECT_FALSE(map()->subLevelBtns[1]->key->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("Level map: level 1_2 selected"));

  // Level 4 is an extra job: after its third win Play stays, with the banner.
  ASSERT_TRUE(engine::testing::TapObject(Button(1, 4)->gameObject()));
  EXPECT_TRUE(map()->playBtn->activeSelf());
  EXPECT_TRUE(map()->extraJob->activeSelf());
  EXPECT_TRUE(Button(1, 4)->extraJobslevel->activeSelf());

  ASSERT_TRUE(engine::testing::TapObject(Button(1, 3)->gameObject()));
  EXPECT_TRUE(map()->playBtn->activeSelf());
  EXPECT_FALSE(map()->extraJob->activeSelf());
  EXPECT_FALSE(Button(1, 2)->focusFrame->activeSelf());
  EXPECT_TRUE(map()->subLevelBtns[0]->stars[0]->activeSelf());
  EXPECT_FALSE(map()->subLevelBtns[1]->stars[0]->activeSelf());
}

// The goal icons beside the map explain the selected level when tapped; the
// next touch anywhere closes the tip.
TEST_F(LevelMapTest, TappedGoalIconsExplainTheSelectedLevel) {
  // Won once, level 3 asks for its second objective, 40.
  WinAll(1, 4, 1);
  OpenRestaurant(1);
  ASSERT_TRUE(engine::testing::TapObject(Button(1, 3)->gameObject()));
  const std::string detail = std::string(kMap) + "/Detail/";
  struct Case {
    const char* icon;
    std::string text;
    bool amount;
  };
  for (const Case& c :
       {Case{"Objective", Localization::Format(Localization::GetTranslation("tooltip_earn_coin"), {"40"}), true},
        Case{"Limit", Localization::GetTranslation("tooltip_time_limit"), false}}) {
    SCOPED_TRACE(c.icon);
    engine::Object* icon = engine::Object::FindByPath(detail + c.icon);
    ASSERT_NE(icon, nullptr);
    auto* tip = icon->GetComponent<TooltipController>();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(engine::testing::TapObject(icon));
    ASSERT_TRUE(tip->tipPanel->activeSelf());
    EXPECT_EQ(tip->descriptionText->text, c.text);
    EXPECT_NE(c.text, "");
    EXPECT_EQ(tip->icon->sprite, icon->GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(tip->amountText->gameObject()->activeSelf(), c.amount);
    if (c.amount) {
      EXPECT_EQ(tip->amountText->text, "40");
      EXPECT_EQ(map()->objectiveText->text, "40");
    }
    // The map's own level buttons stay where they are: a touch on the panel's
    // corner closes the tip and selects nothing.
    engine::testing::TapAt({5, 5});
    EXPECT_FALSE(tip->tipPanel->activeSelf());
    EXPECT_EQ(map()->currentLevelBtn->index, 3);
  }
}

TEST_F(LevelMapTest, ContentPositionsFollowTheRowsAndTheLastTwoFillTheView) {
  OpenRestaurant(2);
  ASSERT_EQ(Rows().substr(Rows().rfind('|')), "|28 box");
  ASSERT_EQ(map()->activeLvlContainer.size(), 10u);
  struct Case {
    int level, pos;
  };
  for (const Case c : {Case{1, 0}, Case{6, 0}, Case{7, 241}, Case{9, 241}, Case{10, 468}, Case{12, 468}, Case{24, 1376},
                       Case{25, 1603}, Case{28, 1603}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(map()->GetContentScrollPos(c.level), c.pos);
  }
  panel()->OnHide();
  world.h().Advance(0.5);
  // Four rows: the last two (7 to 10 and the box) show the bottom.
  OpenRestaurant(1);
  for (int level : {7, 10}) EXPECT_EQ(map()->GetContentScrollPos(level), 241);
  EXPECT_EQ(map()->GetContentScrollPos(4), 0);
}

TEST_F(LevelMapTest, AScrollLandsAtTenFramesASecondAndEndsAtTheViewsEdge) {
  WinAll(2, 27, 1);
  OpenRestaurant(2);
  map()->FocusLevel(28);
  const float target = static_cast<float>(map()->targetScrollValue);
  int frames = 0;
  float last = ScrollY();
  while (map()->isScrollDirty && frames < 100) {
    world.h().StepDelta(0.1);
    EXPECT_LE(ScrollY(), target);
    EXPECT_GE(ScrollY(), last);
    last = ScrollY();
    ++frames;
  }
  EXPECT_FALSE(map()->isScrollDirty);
  EXPECT_NEAR(ScrollY(), target, LevelSelectorController::ScrollArrival);

  // A taller view leaves less room than the target asks: the scroll stops at
  // the edge, and Play is taken again.
  map()->levelContainer->gameObject()->parent()->GetComponent<engine::RectTransform>()->sizeDelta.y = 1000;
  map()->levelContainer->SetAnchoredPosition({0, 0});
  map()->FocusLevel(28);
  for (int i = 0; i < 100 && map()->isScrollDirty; ++i) world.h().StepDelta(0.1);
  EXPECT_FALSE(map()->isScrollDirty);
  EXPECT_LT(ScrollY(), target);
  hub().SetEnergy(5);
  EXPECT_TRUE(TapPlay());
  world.h().Advance(0.7);
  EXPECT_EQ(hub().Energy(), 4);
}

TEST(LevelStartTable, TutorialIdsAreTheDigitsOfTheirPair) {
  EXPECT_EQ(levelstart::TutorialId(10, 11), 11111011);
  EXPECT_EQ(levelstart::TutorialId(5, 15), 1111515);
  EXPECT_EQ(levelstart::TutorialId(1, 13), levelstart::TutorialId(11, 3));
  EXPECT_EQ(levelstart::TutorialId(1, 2), std::nullopt);
  EXPECT_EQ(levelstart::TutorialScene(6, 15), "Restaurant8_4");
}

TEST_F(LevelMapTest, TheSceneOfALevelIsItsTutorialOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(LevelMapTest&)> setup;
    int chapter, level;
    const char* scene;
    int puddings;
    bool claimed;
    int newIds;  // ids recorded by this start
  };
  const int pudding = 101000;
  const std::vector<Case> cases = {
      {"a plain level", {}, 1, 2, "Restaurant1", 0, false, 0},
      {"10-11", {}, 10, 11, "Restaurant3_3", 0, false, 1},
      {"1-8", {}, 1, 8, "Restaurant1_2", 0, false, 1},
      {"1-8 again", [](LevelMapTest& t) { t.hub().HasRestaurantTutorial(111118); }, 1, 8, "Restaurant1", 0, false, 0},
      {"a tutorial scene not shipped", {}, 5, 1, "Restaurant1", 0, false, 1},
      {"1-13 with the claim open", {}, 1, 13, "Restaurant1_4", 3, true, 1},
      {"1-13 on unlimited energy",
       [](LevelMapTest& t) {
         t.hub().SetEnergy(0);
         t.hub().AddUnlimitedEnergy(30);
       },
       1, 13, "Restaurant1_4", 3, true, 1},
      {"1-13 without energy", [](LevelMapTest& t) { t.hub().SetEnergy(0); }, 1, 13, "Restaurant1_4", 0, false, 1},
      {"1-13 claim used", [pudding](LevelMapTest& t) { t.hub().ClaimFree(pudding); }, 1, 13, "Restaurant1", 0, true, 1},
      {"1-13 after 11-3", [](LevelMapTest&) { levelstart::ChooseScene(11, 3); }, 1, 13, "Restaurant1", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub().GetGameData() = GameData{};
    hub().GetGameData().itemStates = {ItemState(pudding), ItemState(100000)};
    hub().SetEnergy(5);
    if (c.setup) c.setup(*this);
    const size_t before = hub().GetTutorialData().size();
    EXPECT_EQ(levelstart::ChooseScene(c.chapter, c.level), c.scene);
    EXPECT_EQ(hub().GetItemQuantity(pudding), c.puddings);
    EXPECT_EQ(hub().HasClaimFree(pudding), c.claimed);
    // Only the started pair's id is ever recorded.
    EXPECT_EQ(hub().GetTutorialData().size(), before + c.newIds);
    const auto id = levelstart::TutorialId(c.chapter, c.level);
    const auto& done = hub().GetTutorialData();
    if (id) {
      EXPECT_NE(std::find(done.begin(), done.end(), *id), done.end());
    }
  }
}

TEST_F(LevelMapTest, PlaySpendsEnergyUsesTheBoostersAndLoadsTheLevel) {
  WinAll(1, 1, 1);
  hub().SetEnergy(3);
  hub().AddItem(100000, 2);
  Passed(1, 1, 0);
  levels().items = {100000};
  OpenRestaurant(1);
  world.h().Advance(3);  // the passed level's key flies in; the map rests
  ASSERT_EQ(map()->currentLevelBtn->index, 2);
  ASSERT_TRUE(TapPlay());
  ASSERT_TRUE(TapPlay());  // within the 0.6 s: ignored
  world.h().Advance(0.4);
  EXPECT_EQ(hub().Energy(), 3);
  const engine::Ref<LevelBtnController> first = Button(1, 1);
  for (int i = 0; i < 30 && hub().Energy() == 3; ++i) world.h().Step();
  // A row set up behind Play does not change the level on its way.
  ASSERT_TRUE(SceneController::Instance()->isLoading());
  ASSERT_TRUE(first);
  first->OnSelectLevel();
  world.h().Advance(0.3);
  EXPECT_EQ(hub().Energy(), 2);
  EXPECT_EQ(hub().GetItemQuantity(100000), 1);
  EXPECT_EQ(levels().items, std::vector<int>{100000});
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_2 in \"Restaurant1\""));
  EXPECT_NE(world.SavedText().find("\"energy\":2"), std::string::npos);
  EXPECT_EQ(levels().currentLevel->id, 2);
}

// Play tapped, then the panel closed before the level starts: nothing is
// spent, and Play answers again once the panel is back.
TEST_F(LevelMapTest, PlayCutByClosingThePanelStartsNothingAndAnswersAgain) {
  WinAll(1, 1, 1);
  hub().SetEnergy(3);
  OpenRestaurant(1);
  world.h().Advance(3);
  ASSERT_TRUE(TapPlay());
  panel()->OnHide();
  world.h().Advance(1);
  EXPECT_EQ(hub().Energy(), 3);
  EXPECT_FALSE(SceneController::Instance()->isLoading());
  OpenRestaurant(1);
  world.h().Advance(1);
  ASSERT_TRUE(TapPlay());
  world.h().Advance(1);
  EXPECT_EQ(hub().Energy(), 2);
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_2 in \"Restaurant1\""));
}

TEST_F(LevelMapTest, PlayWaitsForTheScrollAndForEnergy) {
  for (const char* name : {"Templates/EnergyPanel", "Templates/GamePlayBuyRuby"}) world.WriteAsset(name, Shipped(name));
  auto* energy = engine::Object::Create("Energy")->AddComponent<EnergyController>();
  energy->buyEnergyPanelTemplate = engine::Templates::Get("EnergyPanel")->GetComponent<EnergyPanelController>();
  hub().SetEnergy(0);
  OpenRestaurant(1);
  world.h().Advance(1);
  // While the map moves, Play is not taken.
  map()->FocusLevel(10);
  ASSERT_TRUE(map()->isScrollDirty);
  ASSERT_TRUE(TapPlay());
  EXPECT_FALSE(map()->isLockUI);
  world.h().Advance(1);
  // No energy: the energy popup, and the level stays in the menu.
  map()->FocusLevel(1);
  world.h().Advance(1);
  ASSERT_TRUE(TapPlay());
  world.h().Advance(0.7);
  ASSERT_EQ(engine::Object::FindObjectsOfType<EnergyPanelController>().size(), 1u);
  EXPECT_EQ(stack->GetCurrentUi(), engine::Object::FindObjectOfType<EnergyPanelController>());
  EXPECT_EQ(menu->tabIndex, 5);
  EXPECT_FALSE(map()->isLockUI);
  EXPECT_FALSE(engine::Log::Contains("Level map: Play 1_1"));

  // Unlimited energy spends none.
  hub().AddUnlimitedEnergy(30);
  ASSERT_TRUE(TapPlay());
  world.h().Advance(0.7);
  EXPECT_EQ(hub().Energy(), 0);
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_1 in \"Restaurant1\""));
}

// Play without energy opens the energy popup and leaves the level's one-time
// tutorial (and 1-13's puddings) for the start that really happens.
TEST_F(LevelMapTest, PlayWithoutEnergyKeepsTheTutorialForTheRealStart) {
  const int pudding = 101000;
  hub().GetGameData().itemStates = {ItemState(pudding)};
  hub().SetEnergy(0);
  OpenRestaurant(1);
  world.h().Advance(1);
  const auto recorded = [&](int level) {
    const auto& done = hub().GetTutorialData();
    return std::count(done.begin(), done.end(), *levelstart::TutorialId(1, level));
  };
  for (const int level : {8, 13}) {
    SCOPED_TRACE(level);
    menu->tabIndex = 0;
    levels().LoadLevel(1, level);  // as its button selects it
    ASSERT_TRUE(TapPlay());
    world.h().Advance(0.7);
    EXPECT_EQ(menu->tabIndex, 5) << "the energy popup";
    EXPECT_EQ(recorded(level), 0);
    EXPECT_EQ(hub().GetItemQuantity(pudding), 0);
    EXPECT_FALSE(hub().HasClaimFree(pudding));
    EXPECT_FALSE(map()->isLockUI);
  }

  // With energy, 1-13 starts in its tutorial, with its puddings.
  hub().SetEnergy(1);
  ASSERT_TRUE(TapPlay());
  world.h().Advance(0.7);
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_13 in \"Restaurant1_4\""));
  EXPECT_EQ(recorded(13), 1);
  EXPECT_EQ(recorded(8), 0);
  EXPECT_EQ(hub().GetItemQuantity(pudding), 3);
  EXPECT_TRUE(hub().HasClaimFree(pudding));
  EXPECT_EQ(hub().Energy(), 0);
}

// A scene change still under way refuses Play's: nothing of the level's start
// happens.
TEST_F(LevelMapTest, PlayWhileAnotherSceneLoadsStartsNothing) {
  WinAll(1, 7, 1);
  hub().SetEnergy(3);
  hub().AddItem(100000, 2);
  OpenRestaurant(1);
  world.h().Advance(3);
  ASSERT_EQ(map()->currentLevelBtn->index, 8);
  levels().items = {100000};
  Passed(1, 7, 40);

  ASSERT_TRUE(TapPlay());
  // Another change starts just before Play's sequence goes on, which runs
  // while the map is still up.
  world.h().Advance(LevelSelectorController::PlayDelay - 0.05);
  SceneController::Instance()->LoadScene("Restaurant1_4", false);
  world.h().Advance(0.07);
  ASSERT_TRUE(SceneController::Instance()->isLoading());
  EXPECT_EQ(hub().Energy(), 3);
  EXPECT_EQ(hub().GetItemQuantity(100000), 2);
  const auto& done = hub().GetTutorialData();
  EXPECT_EQ(std::count(done.begin(), done.end(), *levelstart::TutorialId(1, 8)), 0) << "1-8's tutorial is kept";
  ASSERT_TRUE(levels().lastestPassedLevel().has_value());
  EXPECT_EQ(levels().collectedGold(), 40);
  EXPECT_FALSE(engine::Log::Contains("Level map: Play 1_8 in"));
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "Restaurant1_4");
}

// Only the booster suggestion has a popup: with only an upgrade to suggest,
// the tap renews the suggestion's stamp and starts the level.
TEST_F(LevelMapTest, PlayWithOnlyAnUpgradeToSuggestStartsTheLevel) {
  world.WriteAsset("RestaurantsData/res_config_1",
                   R"({"id":1,"restaurantName":"R1","sceneName":"Restaurant1","keyRequired":0,)"
                   R"("levelProgressLock":[10,12,16],"ingredients":[],)"
                   R"("machines":[{"id":110,"level":1,"unlock":1,"upgradePrices":[0,100,400]}]})");
  hub().LoadLocalData();
  WinAll(1, 8, 1);
  hub().SetGold(1000);
  hub().SetEnergy(3);
  OpenRestaurant(1);
  world.h().Advance(3);
  ASSERT_EQ(map()->currentLevelBtn->index, 9);
  LevelSelectHelper* helper = menu->levelSelectHelper.get();
  ASSERT_TRUE(helper->CanUpgradeMachine());
  ASSERT_TRUE(helper->CanShowHelper());

  ASSERT_TRUE(TapPlay());
  // Asked before the level's scene replaces the menu and its helper.
  EXPECT_FALSE(helper->CanShowHelper()) << "the stamp is renewed";
  world.h().Advance(0.7);
  EXPECT_EQ(hub().Energy(), 2);
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_9 in \"Restaurant1\""));
}

}  // namespace
}  // namespace menutest
