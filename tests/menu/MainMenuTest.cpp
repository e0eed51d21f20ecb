// The main menu's visit: the zone it opens on, the collection of a won level
// and the popups after it, the reward for completing a restaurant, the
// counters' fly-ins, restaurant taps, the idle hand and the back key.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/Log.h"
#include "menu/RestaurantUnlockPanel.h"

namespace menutest {
namespace {

using engine::Prefs;

// The cases sit on both sides of each zone's edge. With 2 levels won the next locked restaurant is
// 4, still zone 0; with 3 it is 5, the start of zone 1. The later edges lie between 8 and 9 and
// between 13 and 14. With all 16 won the answer stays at 17.
TEST_F(MenuTest, TheFirstVisitDerivesTheZoneFromTheNextLockedRestaurant) {
  struct Case {
    int won;  // levels of restaurant 1 won: restaurants 2..won+1 are open
    int next;
    int zone;
  };
  for (const Case c : {Case{0, 2, 0}, Case{2, 4, 0}, Case{3, 5, 1}, Case{6, 8, 1}, Case{7, 9, 2}, Case{11, 13, 2},
                       Case{12, 14, 3}, Case{16, 17, 3}}) {
    SCOPED_TRACE(c.next);
    Prefs::DeleteKey("zone_index");
    // All sixteen states are written in each pass, zeros included, so a case does not lean on what
    // the one before it left won.
    for (int id = 1; id <= 16; ++id) hub().SetLevelState(1, id, id <= c.won ? 1 : 0);
    EXPECT_EQ(MainMenuController::NextRestaurant(), c.next);
    Open();
    world.h().Advance(0.15);
    EXPECT_EQ(Prefs::GetInt("zone_index", -1), c.zone);
    EXPECT_EQ(menu->activeRestaurantCollection.get(), menu->restaurantCollections[c.zone].get());
    engine::Object::Destroy(menu->gameObject());
    world.h().Step();
  }
  // A stored zone is kept whatever is open.
  Prefs::SetInt("zone_index", 2);
  // All sixteen levels are still won from the last case, which would derive zone 3, so reading 2
  // below can only come from the stored value.
  Open();
  world.h().Advance(0.15);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 2);
  EXPECT_EQ(menu->activeRestaurantCollection.get(), menu->restaurantCollections[2].get());
}

TEST_F(MenuTest, CollectingAWonLevelRaisesItPaysAndRunsTheFirstPopupThatApplies) {
  struct Case {
    const char* name;
    int chapter, id, gold, stateBefore;
    std::function<void(MenuTest&)> setup;
    int stateAfter;
    int earned;
    const char* popup;  // the one call expected, or ""
    float tab;
    bool canBack;
  };
  const std::vector<Case> cases = {
      {"1-7 first win", 1, 7, 30, 0, {}, 1, 1, "RateUsController.Spawn", 5, true},
      {"1-7 later win", 1, 7, 30, 1, {}, 2, 1, "DetailPanelController.OpenDetailPanel", 1, false},
      {"1-7 rateus given", 1, 7, 30, 0, [](MenuTest&) { Prefs::SetInt("rateus", 1); }, 1, 1,
       "DetailPanelController.OpenDetailPanel", 1, false},
      {"1-6 starter pack", 1, 6, 30, 0, {}, 1, 1, "StarterPackController.OpenPackPanel", 5, false},
      {"1-6 already offered", 1, 6, 30, 0, [](MenuTest&) { Prefs::SetFloat("starter_pack", 12345); }, 1, 1,
       "DetailPanelController.OpenDetailPanel", 1, false},
      {"1-9 first win", 1, 9, 30, 0, {}, 1, 1, "IceCreamController.ActiveIceCream", 5, false},
      {"1-9 later win", 1, 9, 30, 1, [](MenuTest& t) { t.hub().GetTutorialData().push_back(102000); }, 2, 1, "", 0,
       false},
      {"gold 0", 1, 3, 0, 0, {}, 1, 0, "DetailPanelController.OpenDetailPanel", 1, false},
      {"state 3", 1, 3, 30, 3, {}, 3, 1, "DetailPanelController.OpenDetailPanel", 1, false},
      {"1-2 won and tip seen", 1, 3, 30, 0,
       [](MenuTest& t) {
         t.hub().SetLevelState(1, 2, 1);
         t.hub().GetTutorialData().push_back(201);
       },
       1, 1, "DetailPanelController.OpenDetailPanel", 1, true},
      // Last: 2-5 stays won in the record; the case before left 1-2 won and its tip seen.
      {"2-5 won: flash sale", 1, 3, 30, 0, [](MenuTest& t) { t.hub().SetLevelState(2, 5, 1); }, 1, 1,
       "FlashSaleController.CanShowFlashSale", 5, true},
      {"flash sale resting", 1, 3, 30, 0,
       [](MenuTest& t) {
         t.hub().SetLevelState(2, 5, 1);
         Prefs::SetFloat("FLASH_SALE", static_cast<float>(DataController::NowStamp()));
         Prefs::SetFloat("fs_waittime", 172800);
       },
       1, 1, "DetailPanelController.OpenDetailPanel", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.Restart();
    hub().LoadLocalData();
    StartServices();
    callrecord::Clear();
    engine::Log::ClearLines();
    Prefs::DeleteAll();
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    hub().SetLevelState(c.chapter, c.id, c.stateBefore);
    hub().SetGold(100);
    if (c.setup) c.setup(*this);
    Passed(c.chapter, c.id, c.gold);
    Open();
    world.h().Advance(0.8);
    EXPECT_TRUE(menu->isRewarding);
    world.h().Advance(0.2);
    EXPECT_EQ(hub().GetLevelState(c.chapter, c.id), c.stateAfter);
    EXPECT_EQ(hub().Gold(), 100 + c.gold);
    EXPECT_EQ(levels().collectedGold(), 0);
    EXPECT_NE(world.SavedText().find("\"gold\":" + std::to_string(100 + c.gold)), std::string::npos);
    EXPECT_EQ(EarnEvents("win_level"), c.earned);
    world.h().Advance(1.6);
    for (const char* popup : {"RateUsController.Spawn", "DetailPanelController.OpenDetailPanel",
                              "StarterPackController.OpenPackPanel", "IceCreamController.ActiveIceCream",
                              "FlashSaleController.CanShowFlashSale"})
      EXPECT_EQ(PopupCalls(popup), std::string(popup) == c.popup ? 1 : 0) << popup;
    EXPECT_EQ(menu->tabIndex, c.tab);
    EXPECT_EQ(stack->CanBack(), c.canBack);
    world.h().Advance(2.1);
    EXPECT_FALSE(menu->isRewarding);
  }
}

TEST_F(MenuTest, ANewFlightOfCoinsClimbsFromTheOldGoldAndTheOverlayComesOnceFor19) {
  hub().SetGold(100);
  Passed(1, 9, 12);
  Open();
  world.h().Advance(0.9);
  // The first coins fly: the counter is locked and still reads the old gold.
  EXPECT_TRUE(menu->isLockUpdateData);
  EXPECT_EQ(menu->goldText->text, "100");
  world.h().Advance(2);
  EXPECT_EQ(menu->goldText->text, "112");
  EXPECT_EQ(PopupCalls("IceCreamController.ActiveIceCream"), 1);
  EXPECT_EQ(DetailOpenings(), 0);
}

TEST_F(MenuTest, WithoutAWinTheChapterDecidesAndAReturnRaisesNothingAgain) {
  // First menu of the run: neither the daily offer nor the reward can show.
  hub().currentChapter = 0;
  // With chapter 0 and no win there is no restaurant to go back to, so the detail panel stays
  // shut; the daily offer is still asked once whether it can show.
  Open();
  Settle();
  EXPECT_FALSE(menu->isRewarding);
  EXPECT_EQ(DetailOpenings(), 0);
  EXPECT_EQ(Calls("DailyOfferController.CanDisplayDailyOffer"), 1);

  // A win collected on this visit is not collected on the next one.
  Passed(1, 3, 20);
  // The win was recorded while this menu was already up, so it is left for the next menu to
  // collect, which raises 1-3 from 0 to 1.
  engine::Object::Destroy(menu->gameObject());
  world.h().Step();
  hub().currentChapter = 1;
  Open();
  world.h().Advance(3);
  EXPECT_EQ(hub().GetLevelState(1, 3), 1);
  engine::Object::Destroy(menu->gameObject());
  world.h().Step();
  // The collecting visit has to use up the passed level; a result still held here would be raised
  // and paid again by the next menu.
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
  // Both records are emptied so that the single detail opening expected at the end is the last
  // visit's own.
  callrecord::Clear();
  engine::Log::ClearLines();
  Open();
  world.h().Advance(3);
  EXPECT_EQ(hub().GetLevelState(1, 3), 1);
  // A second collection would make this 40.
  EXPECT_EQ(hub().Gold(), 20 + 0);
  // Back in a restaurant without a win: the level map, or an upgrade tab after losses.
  EXPECT_EQ(DetailOpenings(), 1);
}

TEST_F(MenuTest, AnEventWinIsNotCollectedByTheMenu) {
  hub().SetGold(100);
  hub().currentChapter = 1;
  levels().RecordResult(datatest::HandedWin(LevelDataController::GetEventLevelData(52, 8), 30));
  Open();
  world.h().Advance(4);
  EXPECT_FALSE(menu->isRewarding);
  EXPECT_EQ(hub().Gold(), 100);
  EXPECT_EQ(EarnEvents("win_level"), 0);
  for (const char* popup : {"RateUsController.Spawn", "DetailPanelController.OpenDetailPanel",
                            "StarterPackController.OpenPackPanel", "IceCreamController.ActiveIceCream",
                            "FlashSaleController.CanShowFlashSale"})
    EXPECT_EQ(PopupCalls(popup), 0) << popup;
}

TEST_F(MenuTest, BackWithoutAWinTheUpgradeFlagOpensTheTabOfAnUpgradeWithinTheBudget) {
  // Restaurant 1 with a toaster whose next upgrade costs 100 gold.
  world.WriteAsset("RestaurantsData/res_config_1",
                   R"({"id":1,"restaurantName":"R1","sceneName":"Restaurant1","keyRequired":0,
                       "levelProgressLock":[16],"ingredients":[],
                       "machines":[{"id":110,"machineName":"Toaster","level":1,"unlock":1,"machineCounts":[1,2,3],
                                    "workTimes":[3,2.5,2],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]}]})");
  // Reads the data again so that the restaurant config just written takes effect.
  hub().LoadLocalData();
  struct Case {
    int flag, gold, rubies;
    int tab;
  };
  // The budget (gold + 20 per ruby) must be above the price.
  const Case cases[] = {{0, 1000, 0, 1}, {1, 1000, 0, 3}, {1, 100, 0, 1}, {1, 101, 0, 3}, {1, 0, 5, 1}, {1, 0, 6, 3}};
  // The comparison is strict: 100 gold, or 5 rubies worth 100, leaves the level map on tab 1,
  // while 101 gold, or 6 rubies worth 120, opens tab 3. Without the flag even 1000 gold stays on
  // tab 1.
  for (const Case& c : cases) {
    SCOPED_TRACE("flag " + std::to_string(c.flag) + ", gold " + std::to_string(c.gold) + ", rubies " +
                 std::to_string(c.rubies));
    Prefs::SetInt("CanShowUpgrade", c.flag);
    hub().SetGold(c.gold);
    hub().SetRuby(c.rubies);
    hub().currentChapter = 1;
    // The tab is read from the log, so an older line naming the same tab would let a wrong case
    // pass.
    engine::Log::ClearLines();
    Open();
    world.h().Advance(2);
    EXPECT_EQ(DetailOpenings(), 1);
    EXPECT_TRUE(engine::Log::Contains("Detail panel: opening restaurant 1 on tab " + std::to_string(c.tab)));
    engine::Object::Destroy(menu->gameObject());
    world.h().Step();
  }
}

// Restaurants 4, 8 and 13 are the last of their zones: they pay 10 rubies and raise the count of
// completed zones. The others up to 16 that are tried pay 40 and play the unlock effect.
// Restaurant 17 is marked as rewarded but pays nothing and shows no popup.
TEST_F(MenuTest, CompletingARestaurantPaysByItsPlaceInTheZonesEvenWhileFrozen) {
  struct Case {
    int chapter;
    int ruby;
    bool effect;
    bool zoneUnlock;
  };
  for (const Case c : {Case{4, 10, false, true}, Case{8, 10, false, true}, Case{13, 10, false, true},
                       Case{5, 40, true, false}, Case{16, 40, true, false}, Case{17, 0, false, false}}) {
    SCOPED_TRACE(c.chapter);
    // The count starts from nothing in each case, so a completed zone reads exactly 1.
    Prefs::DeleteKey("Zone_Unlock");
    hub().SetRuby(0);
    hub().currentChapter = c.chapter;
    Open();
    auto* effect = engine::Object::Create("UnlockEffect");
    effect->SetActive(false);
    menu->unlockRestaurantTemplate = effect;
    Settle();
    // Painted over, so that the recolouring after the completion shows.
    engine::Image* first =
        menu->activeRestaurantCollection->restaurantButtons.front()->gameObject()->GetComponent<engine::Image>();
    // Pure red has no green, so a green of 1 later can only come from the recolouring.
    first->color = {1, 0, 0, 1};
    // With game time stopped, the sequence can finish only if its waits run on unscaled time.
    engine::Time::SetTimeScale(0);
    menu->DelayUnlockAndCollectReward();
    world.h().Advance(0.3);
    // A tap on another restaurant during the waits changes nothing here.
    hub().currentChapter = 1;
    // The chapter must have been taken when the sequence began: the reward is checked against the
    // case's restaurant, although the current one is now 1.
    world.h().Advance(2.5);
    EXPECT_TRUE(hub().HasRestaurantRewarded(c.chapter));
    EXPECT_EQ(Prefs::GetInt("Zone_Unlock", 0), c.zoneUnlock ? 1 : 0);
    EXPECT_EQ(first->color.g, c.effect ? 1.0f : 0.0f) << "the active zone is coloured again after the effect";
    EXPECT_EQ(stack->StackLenght(), c.ruby ? 1 : 0);
    if (c.ruby) {
      // The rubies are checked only after this press, since the popup has to be claimed before
      // they count.
      engine::testing::PressBack();  // the popup's back key claims
      world.h().Advance(0.5);
    }
    EXPECT_EQ(hub().Ruby(), c.ruby);
    EXPECT_GE(hub().UnlimitedEnergyDuration(), c.ruby ? 1800 : 0);
    EXPECT_EQ(menu->tabIndex, c.chapter > 16 ? 0 : 5);
    // The first zone reward in zone 0 leads to the switch-zone tutorial, once.
    const bool tutorial = c.chapter == 4;
    EXPECT_EQ(engine::Object::FindByPath("CanvasCamera/SwitchZoneTutorial") != nullptr, tutorial);
    EXPECT_EQ(stack->CanBack(), !tutorial);
    if (tutorial) {
      ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/SwitchZoneTutorial/Focus/Button"));
      world.h().Step();
      engine::testing::PressBack();
      world.h().Advance(0.3);
    }
    // Time has to run again before the next case opens its menu, and the unlimited energy is
    // cleared further down so that the next 1800 seconds are earned anew.
    engine::Time::SetTimeScale(1);
    engine::Object::Destroy(menu->gameObject());
    engine::Object::Destroy(reward->gameObject()->parent());
    world.h().Step();
    callrecord::Clear();
    hub().SetUnlimitedEnergyDuration(0);
  }
  // The count of completed zones stops at four.
  Prefs::SetInt("Zone_Unlock", 4);
  hub().currentChapter = 13;
  Open();
  Settle();
  menu->DelayUnlockAndCollectReward();
  world.h().Advance(1);
  EXPECT_EQ(Prefs::GetInt("Zone_Unlock", 0), 4);
}

// Increments of the counter's target as the coins or gems land.
std::vector<int> Landings(MenuTest& t, bool gold, int amount) {
  // Watches the counter's target rather than its label, because the label eases and would show
  // values in between. Parts landing in the same frame are recorded as one sum, so the lists
  // expected by the caller need each part to land in a frame of its own.
  MainMenuController* menu = t.menu;
  std::vector<int> parts;
  if (gold) menu->IncreaseCoin({0, 0, 0}, amount);
  else menu->IncreaseGem({0, 0, 0}, amount);
  // Read after the flight has started and before any frame runs, so only landings count as
  // changes.
  int last = gold ? menu->targetGold : menu->targetGem;
  for (int frame = 0; frame < 120; ++frame) {
    t.world.h().Step();
    const int now = gold ? menu->targetGold : menu->targetGem;
    if (now != last) parts.push_back(now - last);
    last = now;
  }
  return parts;
}

// The last part carries the remainder. Twelve coins fly as five parts of 12 / 5 = 2, the last
// being 12 - 8 = 4; 25 gems fly as ten parts of 2, the last being 25 - 18 = 7. Three gems make
// three parts of 1, and an amount of 0 sends none.
TEST_F(MenuTest, FlyInsSplitTheirAmountIntoTheCountersParts) {
  Open();
  Settle();
  EXPECT_EQ(Landings(*this, true, 12), (std::vector<int>{2, 2, 2, 2, 4}));
  EXPECT_EQ(Landings(*this, false, 25), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
  EXPECT_EQ(Landings(*this, false, 3), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(Landings(*this, false, 0).empty());
  // The lock taken for a flight must be released afterwards, or the counter would stop following
  // the stored gold.
  EXPECT_FALSE(menu->isLockUpdateData);
}

TEST_F(MenuTest, TheCounterEasesTowardsTheNewGoldForATenthOfASecond) {
  hub().SetGold(100);
  Open();
  Settle();
  hub().SetGold(200);
  // One frame is enough to be under way but not finished, so the label lies strictly between the
  // two totals and the icon is enlarged. After a further 0.12 s both have settled.
  world.h().Step();
  const int shown = std::stoi(menu->goldText->text);
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 200);
  EXPECT_GT(menu->coinIcon->localScale().x, 1);
  world.h().Advance(0.12);
  EXPECT_EQ(menu->goldText->text, "200");
  EXPECT_EQ(menu->coinIcon->localScale().x, 1);
}

TEST_F(MenuTest, RestaurantTapsHalfASecondApartAndNoneWhileRewarding) {
  Open();
  Settle();
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Zones/Map/Zone0/Res1"));
  world.h().Advance(0.3);
  // The tap reaches the button, so the assertion holds, but it comes 0.3 s after the first and
  // must not open the panel a second time.
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Zones/Map/Zone0/Res1"));
  EXPECT_EQ(DetailOpenings(), 1);
  EXPECT_EQ(hub().currentChapter, 1);
  EXPECT_EQ(menu->tabIndex, 1);
  // A locked restaurant opens its panel a moment later.
  world.h().Advance(0.6);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Zones/Map/Zone0/Res3"));
  world.h().Advance(0.3);
  auto* panel = engine::Object::FindObjectOfType<RestaurantUnlockPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->chapter, 3);
  EXPECT_EQ(stack->GetCurrentUi(), panel);
  engine::testing::PressBack();
  world.h().Advance(0.3);
  // Refused while rewarding, the tap still starts the half second.
  menu->isRewarding = true;
  // More than half a second has passed since the last restaurant tap, so only the rewarding flag
  // can refuse the next one.
  world.h().Advance(0.6);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Zones/Map/Zone0/Res1"));
  menu->isRewarding = false;
  world.h().Advance(0.3);
  // The flag is down again, yet this tap comes 0.3 s after the refused one and is dropped by the
  // half second that one started.
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Zones/Map/Zone0/Res1"));
  EXPECT_EQ(DetailOpenings(), 1);
}

TEST_F(MenuTest, TheIdleHandPointsByTabOncePerIdlePeriod) {
  Prefs::SetString("ABtesting_data", "1");
  struct Case {
    float tab;
    const char* target;  // "" for no hand
  };
  for (const Case c : {Case{0, "CanvasCamera/Zones/Map/Zone0/Res1"}, Case{1, "CanvasCamera/LevelSelector/Play"},
                       Case{2, "CanvasCamera/LevelTab"}, Case{3, "CanvasCamera/LevelTab"}, Case{5, ""}}) {
    SCOPED_TRACE(c.tab);
    Prefs::SetInt("zone_index", 0);
    Open();
    Settle();
    menu->tabIndex = c.tab;
    world.h().Advance(5.2);
    EXPECT_FALSE(HandShown());
    world.h().Advance(0.2);
    engine::Object* target = engine::Object::FindByPath(c.target);
    EXPECT_EQ(HandShown(), target != nullptr);
    if (target) {
      EXPECT_FLOAT_EQ(menu->instructionController->Hand->position().x, target->position().x);
      EXPECT_EQ(menu->instructionController->gameObject()->parent(),
                c.tab == 0 ? engine::Object::FindByPath("CanvasCamera/Zones/Map") : menu->cameraCanvas.get());
      // A touch hides it; the next idle period shows it again.
      engine::testing::TapAt({5, 5});
      EXPECT_FALSE(HandShown());
      world.h().Advance(6.1);
      EXPECT_TRUE(HandShown());
    }
    engine::Object::Destroy(menu->cameraCanvas.get());
    engine::Object::Destroy(menu->gameObject());
    world.h().Step();
  }
}

// The quit listener stands for the case where no panel is open. It fires once on the empty stack,
// not when the press closes the reward popup, and not once the back key is locked.
TEST_F(MenuTest, TheBackKeyClosesTheTopPanelOrAsksToQuitAndIsLockedByTheChain) {
  Open();
  int quitAsked = 0;
  auto* back = engine::Object::Create("BackKey")->AddComponent<BackKeyAction>();
  back->onBack.AddListener(back, [&quitAsked] { ++quitAsked; });
  Settle();
  engine::testing::PressBack();
  EXPECT_EQ(quitAsked, 1);
  reward->Init(0, 5, 0, {}, {}, false, "", [] {});
  world.h().Step();
  engine::testing::PressBack();
  EXPECT_EQ(quitAsked, 1);
  EXPECT_EQ(stack->StackLenght(), 0);
  // The stack is empty again, so without this lock the next press would ask to quit a second time.
  stack->SetCanBack(false);
  engine::testing::PressBack();
  EXPECT_EQ(quitAsked, 1);
}

TEST_F(MenuTest, TheShopButtonOpensTheShop) {
  Open();
  // This local button hides the fixture's shop of the same name, which is why the checks below go
  // through this->shop.
  auto* shop = Button("Shop", menu->cameraCanvas.get(), {800, 400}, [this] { menu->OnClickShop(); });
  Settle();
  ASSERT_FALSE(this->shop->isOpened);
  ASSERT_TRUE(engine::testing::TapObject(shop));
  EXPECT_TRUE(this->shop->isOpened);
  EXPECT_EQ(this->shop->tempPanelIndex, 0);
}

}  // namespace
}  // namespace menutest
