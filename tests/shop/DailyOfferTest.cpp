// The daily offer and the seasonal packs on the menu built in code, by taps,
// with the local clock set to the day under test, scripted videos and a
// scripted store.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "engine/Json.h"
#include "engine/Time.h"

namespace {

using dailytest::DailyTest;
using dailytest::kProduct;
using engine::DateTime;
using engine::Object;
using engine::Prefs;

class DailyOffer : public DailyTest {
 public:
  // The menu with 1-7 won; the daily reward, unless due, was claimed today.
  void OpenWithSevenWon(bool rewardDue = false) {
    Win(7);
    if (!rewardDue) Prefs::SetInt("last_received_date", engine::Clock::Get().Now().DayOfYear());
    OpenMenu();
    Settle();
  }
  DailyOfferPanelController* Panel() const {
    for (auto* panel : Object::FindObjectsOfType<DailyOfferPanelController>())
      if (!panel->isClosing()) return panel;
    return nullptr;
  }
  std::vector<std::string> Products() const {
    std::vector<std::string> out;
    if (DailyOfferPanelController* panel = Panel())
      for (auto* item : panel->gameObject()->GetComponentsInChildren<DailyOfferItemController>())
        out.push_back(item->productId.substr(kProduct.size()));
    return out;
  }
  bool TapButton() { return engine::testing::TapObject(offer->dailyOfferBtn.get()); }
  Object* InPanel(const std::string& path) const { return Panel() ? Panel()->gameObject()->Find(path) : nullptr; }
};

TEST_F(DailyOffer, TheButtonShowsOnWorkingDaysOnceSevenIsWon) {
  struct Case {
    const char* name;
    DateTime local;
    int won;
    bool shown;
  };
  const Case cases[] = {
      {"Monday", DateTime::FromYmdHms(2026, 3, 2, 10, 0, 0), 7, true},
      {"Friday, a minute before midnight", DateTime::FromYmdHms(2026, 3, 6, 23, 59, 0), 7, true},
      {"Saturday, just after midnight", DateTime::FromYmdHms(2026, 3, 7, 0, 0, 30), 7, false},
      {"Sunday", DateTime::FromYmdHms(2026, 3, 8, 12, 0, 0), 7, false},
      {"Monday, 1-6 won only", DateTime::FromYmdHms(2026, 3, 9, 12, 0, 0), 6, false},
  };
  OpenMenu();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal(c.local);
    for (int id = 1; id <= 7; ++id) hub().SetLevelState(1, id, id <= c.won ? 1 : 0);
    EXPECT_EQ(DailyOfferController::CanDisplayDailyOffer(), c.shown);
    EXPECT_EQ(offer->dailyOfferBtn->activeSelf(), c.shown);
  }
}

TEST_F(DailyOffer, TheMenuOpensThePanelOnceARunAndItsCloseLeadsToTheDailyReward) {
  OpenWithSevenWon(true);
  ASSERT_NE(Panel(), nullptr) << "the first opening of the run";
  EXPECT_FALSE(MainMenuController::isFirstOpenDailyOffer);
  EXPECT_EQ(menu->tabIndex, 5);
  EXPECT_EQ(Object::FindObjectsOfType<DailyRewardController>().size(), 0u) << "the daily reward waits";
  ASSERT_TRUE(engine::testing::TapObject(InPanel("Window/CloseButton")));
  world.h().Step(2);
  EXPECT_EQ(Object::FindObjectsOfType<DailyRewardController>().size(), 1u) << "claimable, 1-6 won";
  world.h().Advance(0.4);
  EXPECT_EQ(Object::FindObjectsOfType<DailyOfferPanelController>().size(), 0u) << "destroyed 0.3 s after";

  ReopenMenu();
  Settle();
  EXPECT_EQ(Panel(), nullptr) << "not again in this run";
  EXPECT_TRUE(offer->dailyOfferBtn->activeSelf());
}

TEST_F(DailyOffer, TheCountdownRunsToLocalMidnightOnRealTimeThenAFullDay) {
  MainMenuController::isFirstOpenDailyOffer = false;
  SetLocal(DateTime::FromYmdHms(2026, 3, 2, 23, 59, 57));
  OpenWithSevenWon();
  // Created at 23:59:57: 3 s left, one taken at once, then one per real second.
  EXPECT_EQ(offer->coundownTime->text, "00:00:02");
  world.h().Advance(0.2);
  EXPECT_EQ(offer->coundownTime->text, "00:00:01");
  world.h().Advance(1.0);
  EXPECT_EQ(offer->coundownTime->text, "24:00:00") << "reaching 0 starts a full day";
  world.h().Advance(1.0);
  EXPECT_EQ(offer->coundownTime->text, "23:59:59");

  SetLocal(DateTime::FromYmdHms(2026, 3, 3, 13, 20, 10));
  ReopenMenu();
  world.h().Step();
  EXPECT_EQ(offer->coundownTime->text, "10:39:49");
  engine::Time::SetTimeScale(0);  // a frozen menu still counts
  world.h().Advance(2.0);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(offer->coundownTime->text, "10:39:47");
}

TEST_F(DailyOffer, TheSpendRankChoosesTheTwoPacks) {
  struct Case {
    int rank;
    std::vector<std::string> products;
  };
  const Case cases[] = {
      {0, {"dailyoffer1", "dailyoffer2"}}, {1, {"dailyoffer1", "dailyoffer2"}},  {2, {"dailyoffer2", "dailyoffer3"}},
      {3, {"dailyoffer3", "dailyoffer4"}}, {4, {"dailyoffer4", "dailyoffer5"}},  {5, {"dailyoffer4", "dailyoffer5"}},
      {9, {"dailyoffer4", "dailyoffer5"}}, {-2, {"dailyoffer1", "dailyoffer2"}},
  };
  MainMenuController::isFirstOpenDailyOffer = false;
  OpenWithSevenWon();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    hub().SetRank(c.rank);
    ASSERT_TRUE(TapButton());
    world.h().Step();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Products(), c.products);
    auto items = Panel()->gameObject()->GetComponentsInChildren<DailyOfferItemController>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->ribbon->activeSelf());
    EXPECT_TRUE(items[1]->ribbon->activeSelf());
    Panel()->OnHide();
    world.h().Advance(0.4);
  }
  EXPECT_TRUE(engine::Log::Contains("Daily offer: spend rank 9 is outside 0 to 5; clamped"));
}

TEST_F(DailyOffer, ANewDayResetsTheFlagsBeforeTheCoverIsDecided) {
  MainMenuController::isFirstOpenDailyOffer = false;
  OpenWithSevenWon();
  struct Case {
    const char* name;
    int storedDay;
    bool covered;
  };
  const Case cases[] = {{"yesterday's video", 60, false}, {"today's video", 61, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("day_of_year", c.storedDay);
    Prefs::SetInt("watched_daily_ads", 1);
    Prefs::SetInt("DailyOffer0", 1);
    ASSERT_TRUE(TapButton());
    world.h().Step();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->adsBlur->activeSelf(), c.covered);
    EXPECT_EQ(Prefs::GetInt("day_of_year", 0), 61);
    EXPECT_EQ(Prefs::GetInt("DailyOffer0", -1), c.covered ? 1 : 0);
    Panel()->OnHide();
    world.h().Advance(0.4);
  }
}

TEST_F(DailyOffer, TheFreeVideoPaysOnlyWhenWatched) {
  MainMenuController::isFirstOpenDailyOffer = false;
  OpenWithSevenWon();
  ASSERT_TRUE(TapButton());
  world.h().Step();
  ASSERT_NE(Panel(), nullptr);
  const int ruby = hub().Ruby(), gold = hub().Gold();
  adsRun->mediation->QueueOutcome(platform::AdFormat::Rewarded, platform::ShowOutcome::HiddenOnly);
  ASSERT_TRUE(engine::testing::TapObject(InPanel("Window/RewardTab/WatchButton")));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().Ruby(), ruby);
  EXPECT_EQ(hub().Gold(), gold);
  EXPECT_FALSE(Panel()->adsBlur->activeSelf()) << "closed early: still offered";
  EXPECT_EQ(Prefs::GetInt("watched_daily_ads", 0), 0);

  ASSERT_TRUE(engine::testing::TapObject(InPanel("Window/RewardTab/WatchButton")));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().Ruby(), ruby + 5);
  EXPECT_EQ(hub().Gold(), gold + 200);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 10 * 60);
  EXPECT_TRUE(Panel()->adsBlur->activeSelf());
  EXPECT_EQ(Prefs::GetInt("watched_daily_ads", 0), 1);
  EXPECT_EQ(Prefs::GetInt("total_watched_ads", 0), 1);
  EXPECT_FALSE(Panel()->isWatched) << "the fly-ins have run";
}

TEST_F(DailyOffer, BuyingBothPacksAndWatchingHidesTheButtonUntilTheNextDay) {
  MainMenuController::isFirstOpenDailyOffer = false;
  OpenWithSevenWon();
  hub().SetRank(3);
  for (int position = 0; position < 2; ++position) {
    SCOPED_TRACE(position);
    ASSERT_TRUE(TapButton());
    world.h().Step();
    ASSERT_NE(Panel(), nullptr);
    const int ruby = hub().Ruby();
    ASSERT_TRUE(engine::testing::TapObject(InPanel("Window/Items/Item" + std::to_string(position) + "/BuyButton")));
    world.h().Advance(0.5);
    EXPECT_EQ(Prefs::GetInt("DailyOffer" + std::to_string(position), 0), 1);
    EXPECT_EQ(hub().Ruby(), ruby + (position == 0 ? 180 : 400));
    EXPECT_EQ(Panel(), nullptr) << "a purchase closes the panel";
    world.h().Advance(0.4);
    EXPECT_TRUE(offer->dailyOfferBtn->activeSelf());
  }
  ASSERT_TRUE(TapButton());
  world.h().Step();
  ASSERT_NE(Panel(), nullptr);
  for (auto* item : Panel()->gameObject()->GetComponentsInChildren<DailyOfferItemController>())
    EXPECT_TRUE(item->blur->activeSelf()) << "bought today";
  ASSERT_TRUE(engine::testing::TapObject(InPanel("Window/RewardTab/WatchButton")));
  world.h().Advance(0.5);
  Panel()->OnHide();
  world.h().Advance(0.4);
  EXPECT_FALSE(offer->dailyOfferBtn->activeSelf()) << "used up";
  SetLocal(DateTime::FromYmdHms(2026, 3, 3, 9, 0, 0));
  EXPECT_TRUE(DailyOfferController::CanDisplayDailyOffer()) << "a new day";
  EXPECT_TRUE(hub().Rank() > 3 || hub().GetGameData().IapDaily > 0) << "the two prices count into the day's total";
}

// ---- the seasonal packs ----

class Seasonal : public DailyTest {
 public:
  bool PanelShown() const { return seasonalPanel->activeSelf(); }
  // The menu with today's daily reward already claimed, so that only the seasonal packs open.
  void Menu() {
    Prefs::SetInt("last_received_date", engine::Clock::Get().Now().DayOfYear());
    if (menu) ReopenMenu();
    else OpenMenu();
  }
  bool ButtonShown() const { return season->eventBtn->activeSelf(); }
};

TEST_F(Seasonal, TheWindowRunsFromDay331ToDay5UtcOnce12IsWon) {
  struct Case {
    const char* name;
    DateTime utc;
    int won;
    bool active;
  };
  const Case cases[] = {
      {"day 330", DateTime::FromYmdHms(2026, 11, 26, 23, 59, 0), 12, false},
      {"day 331", DateTime::FromYmdHms(2026, 11, 27, 0, 0, 0), 12, true},
      {"day 335 of a leap year", DateTime::FromYmdHms(2028, 11, 30, 12, 0, 0), 12, true},
      {"31 December", DateTime::FromYmdHms(2026, 12, 31, 12, 0, 0), 12, true},
      {"day 5", DateTime::FromYmdHms(2027, 1, 5, 23, 59, 0), 12, true},
      {"day 6", DateTime::FromYmdHms(2027, 1, 6, 0, 0, 0), 12, false},
      {"day 331, 1-11 won", DateTime::FromYmdHms(2026, 11, 27, 12, 0, 0), 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal(c.utc);
    for (int id = 1; id <= 12; ++id) hub().SetLevelState(1, id, id <= c.won ? 1 : 0);
    EXPECT_EQ(ChristmasEventController::IsEventActive(), c.active);
  }
}

TEST_F(Seasonal, OpensByItselfAfterASecondOnceARun) {
  SetLocal(DateTime::FromYmdHms(2026, 11, 27, 9, 0, 0));
  Win(12);
  MainMenuController::isFirstOpenDailyOffer = false;
  Menu();
  world.h().Advance(0.9);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ButtonShown());
  world.h().Advance(0.2);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(menu->tabIndex, 5);
  EXPECT_EQ(stack->GetCurrentUi(), season);
  ASSERT_TRUE(engine::testing::TapObject(seasonalPanel->Find("Window/CloseButton")));
  world.h().Advance(0.3);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(ChristmasEventController::isFirstOpen);

  Menu();
  world.h().Advance(1.2);
  EXPECT_FALSE(PanelShown()) << "only the button on a second opening";
  EXPECT_TRUE(ButtonShown());
  ASSERT_TRUE(engine::testing::TapObject(season->eventBtn.get()));
  EXPECT_TRUE(PanelShown());
}

TEST_F(Seasonal, TheFirstCloseLeadsToTheDailyRewardWhenSixIsWonTwice) {
  struct Case {
    int sixState;
    bool reward;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.sixState);
    ChristmasEventController::isFirstOpen = true;
    SetLocal(DateTime::FromYmdHms(2026, 12, 1, 9, 0, 0));
    Win(12);
    hub().SetLevelState(1, 6, c.sixState);
    MainMenuController::isFirstOpenDailyOffer = false;
    Prefs::SetInt("last_received_date", 335);  // claimed today: the menu's own opening shows nothing
    if (menu) ReopenMenu();
    else OpenMenu();
    world.h().Advance(1.2);
    ASSERT_TRUE(PanelShown());
    Prefs::SetInt("last_received_date", 334);
    ASSERT_TRUE(engine::testing::TapObject(seasonalPanel->Find("Window/CloseButton")));
    world.h().Advance(0.3);
    EXPECT_EQ(Object::FindObjectsOfType<DailyRewardController>().size(), c.reward ? 1u : 0u);
    for (auto* panel : Object::FindObjectsOfType<DailyRewardController>()) panel->OnHide();
    world.h().Advance(0.3);
  }
}

TEST_F(Seasonal, WithEveryPackBoughtNothingShows) {
  SetLocal(DateTime::FromYmdHms(2026, 12, 20, 9, 0, 0));
  Win(12);
  for (const char* sku : {"christmaspack", "christmaspack2", "christmaspack3"}) Prefs::SetInt(kProduct + sku, 1);
  Menu();
  world.h().Advance(1.5);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ButtonShown());
}

TEST_F(Seasonal, APurchaseGrantsSavesAndGreysThePack) {
  SetLocal(DateTime::FromYmdHms(2026, 12, 20, 9, 0, 0));
  Win(12);
  Menu();
  world.h().Advance(1.2);
  ASSERT_TRUE(PanelShown());
  const int ruby = hub().Ruby();
  ASSERT_TRUE(engine::testing::TapObject(seasonalPanel->Find("Window/Pack1/BuyButton")));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().Ruby(), ruby + 1100);
  EXPECT_EQ(Prefs::GetInt(kProduct + "christmaspack2", 0), 1);
  auto* pack = seasonalPanel->Find("Window/Pack1")->GetComponent<ChristmasPackController>();
  EXPECT_FALSE(pack->buyBtn->interactable);
  EXPECT_EQ(pack->packImageElements[0]->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(pack->packTextElements[0]->color.a, 0.75f);
  const engine::Json saved = engine::ParseJson(world.SavedText());
  EXPECT_EQ(saved["ruby"].get<int>(), ruby + 1100) << "saved at once";
  ASSERT_TRUE(engine::testing::TapObject(seasonalPanel->Find("Window/Pack1/BuyButton")));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().Ruby(), ruby + 1100) << "bought once";
}

TEST_F(Seasonal, TheCountdownEndsOnFiveJanuaryLocalMidnightOfTheClosingYear) {
  struct Case {
    const char* name;
    DateTime utc;
    int offsetMinutes;
    std::string text;
  };
  const Case cases[] = {
      {"1 December 2030, noon", DateTime::FromYmdHms(2030, 12, 1, 12, 0, 0), 0, "34d12h 0m"},
      {"3 January 2031", DateTime::FromYmdHms(2031, 1, 3, 10, 15, 0), 0, "1d13h 45m"},
      {"an hour ahead of UTC", DateTime::FromYmdHms(2031, 1, 3, 10, 15, 0), 60, "1d12h 45m"},
      {"the last minute", DateTime::FromYmdHms(2031, 1, 4, 23, 59, 30), 0, "0d0h 0m"},
  };
  Win(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.h().clock().SetLocalOffsetMinutes(c.offsetMinutes);
    SetLocal(c.utc);
    ChristmasEventController::isFirstOpen = false;
    Menu();
    world.h().Advance(1.2);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(season->eventBtnCountdown->text, c.text);
    EXPECT_EQ(season->eventPanelCountDown->text, c.text);
  }
  // Every 60 s of real time.
  SetLocal(DateTime::FromYmdHms(2030, 12, 1, 12, 0, 0));
  world.h().clock().SetLocalOffsetMinutes(0);
  Menu();
  world.h().Advance(1.2);
  SetLocal(DateTime::FromYmdHms(2030, 12, 1, 12, 30, 0));
  world.h().Advance(30);
  EXPECT_EQ(season->eventBtnCountdown->text, "34d12h 0m");
  world.h().Advance(31);
  EXPECT_EQ(season->eventBtnCountdown->text, "34d11h 30m") << "the next look, a minute on";
}

}  // namespace
