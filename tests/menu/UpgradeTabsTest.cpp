// The station and ingredient tabs and the ruby popup: payments in gold and in
// rubies, taps that come twice, the last level, the mystery box, the first
// selection and restaurant 1's upgrade pointers.
#include <gtest/gtest.h>

#include "UpgradeFixture.h"

namespace menutest {
namespace {

using engine::testing::TapObject;

// Checks the upgrade tabs and the ruby popup from the tap to the saved game. A test usually puts
// progress, gold, rubies and levels into the hub before it shows a tab, because the tab picks its
// first selection from them while it is created. It then taps, advances time until the upgrade has
// settled, and compares the hub with the labels, messages and reported spendings. Tests that loop
// over cases reuse one fixture, so they set the state again and hide the old tab on each pass.
struct Payment {
  bool ingredient;
  // What the player holds before the tap.
  int gold, rubies;
  bool popup;  // the ruby popup opens
  int asked;   // rubies it asks
  // When the popup is paid, the gold at hand is used up and the rubies cover the rest: 990 gold
  // and 5 rubies become 0 and 4. When the shop opens instead, both stay as they were.
  int goldAfter, rubiesAfter;
  bool upgraded;
  bool shop;  // the ruby shop opens instead
};

// UpgradeTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PaymentTest : public UpgradeTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(PaymentTest, PaysInGoldOrRubiesAndUpgradesOnce) {
  const Payment c = GetParam();
  // Has to come before the tab is built, since 1610 and 2000 belong to restaurant 2.
  hub().currentChapter = 2;
  hub().SetGold(c.gold);
  hub().SetRuby(c.rubies);
  // The casts give both branches the shared base type, so the rest of the test is the same for
  // stations and ingredients.
  UpgradeTab* tab = c.ingredient ? static_cast<UpgradeTab*>(Show(IngredientTab({2000})))
                                 : static_cast<UpgradeTab*>(Show(StationTab({1610})));
  const int id = c.ingredient ? 2000 : 1610;
  auto level = [&] { return c.ingredient ? hub().GetIngredientLevel(id) : hub().GetMachineLevel(id); };
  const char* source = c.ingredient ? "upgrade_ingredient" : "upgrade_machine";
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  EXPECT_EQ(Active(ruby->panel.get()), c.popup);
  if (c.popup) {
    // The popup shows the gold at hand against the full price, such as 990/1000.
    EXPECT_EQ(ruby->goldAmount->text, std::to_string(c.gold) + "/1000");
    EXPECT_EQ(ruby->rubyAmount->text, std::to_string(c.asked));
    ASSERT_TRUE(TapObject(ruby->panel->Find("Pay")));
    // A second tap while the popup closes pays nothing more.
    TapObject(ruby->panel->Find("Pay"));
  }
  // The level changes a moment after the payment, so the results are read once it has settled.
  world.h().Advance(0.5);
  EXPECT_EQ(hub().Gold(), c.goldAfter);
  EXPECT_EQ(hub().Ruby(), c.rubiesAfter);
  EXPECT_EQ(level(), c.upgraded ? 2 : 1);
  // Each tap while short sends the player to the ruby shop again.
  EXPECT_EQ(shop->isOpened, c.shop);
  if (c.shop) EXPECT_EQ(shop->tempPanelIndex, 3);
  // The popup closes after a payment but stays open when the rubies fall short and the shop comes
  // up.
  EXPECT_EQ(Active(ruby->panel.get()), c.shop);
  std::vector<std::string> spent;
  // A payment is reported in one currency. With 990 gold and 1 ruby the event names the ruby
  // alone, not the gold that went with it.
  if (c.upgraded && !c.popup) spent.push_back("gold 1000 " + std::string(source));
  if (c.upgraded && c.popup) spent.push_back("ruby " + std::to_string(c.asked) + " " + source);
  EXPECT_EQ(Spent(), spent);
  std::vector<std::vector<int>> sent;
  // The message carries the type's number, the new level and the full price of 1000, even where
  // rubies paid a part.
  if (c.upgraded) sent.push_back({c.ingredient ? 14 : 15, 2, 1000});
  EXPECT_EQ(messages.seen, sent);
  EXPECT_EQ(hub().isUpgrade, c.upgraded);
  if (c.upgraded) {
    const std::string saved = world.SavedText();
    // Fits each row that upgrades, because all of them end with no gold left.
    EXPECT_NE(saved.find("\"gold\":0,"), std::string::npos);
    EXPECT_NE(saved.find("{\"id\":" + std::to_string(id) + ",\"level\":2}"), std::string::npos);
  }
}

// The rows agree with one ruby for every 20 gold missing, rounded down but at least 1: 10 missing
// asks 1, 39 asks 1, 500 asks 25 and 1000 asks 50. The row with 961 gold pins the rounding down,
// and the row with 49 rubies is a single ruby short.
INSTANTIATE_TEST_SUITE_P(Prices, PaymentTest,
                         ::testing::Values(Payment{false, 1000, 0, false, 0, 0, 0, true, false},
                                           Payment{false, 990, 5, true, 1, 0, 4, true, false},
                                           Payment{false, 0, 60, true, 50, 0, 10, true, false},
                                           Payment{false, 961, 1, true, 1, 0, 0, true, false},
                                           Payment{false, 500, 10, true, 25, 500, 10, false, true},
                                           Payment{true, 1000, 0, false, 0, 0, 0, true, false},
                                           Payment{true, 990, 5, true, 1, 0, 4, true, false},
                                           Payment{true, 0, 49, true, 50, 0, 49, false, true}),
                         [](const ::testing::TestParamInfo<Payment>& p) {
                           // Test names must be unique in a suite, so two rows may not share kind,
                           // gold and rubies.
                           return std::string(p.param.ingredient ? "Ingredient" : "Station") + "Gold" +
                                  std::to_string(p.param.gold) + "Rubies" + std::to_string(p.param.rubies);
                         });

TEST_F(UpgradeTest, UpgradeTappedTwiceUpgradesOnce) {
  hub().currentChapter = 2;
  // Enough for both upgrades, 1000 and then 4000. A lack of gold therefore cannot be what stops
  // the second tap: if it counted, the level would be 3 and the gold 0.
  hub().SetGold(5000);
  MachineUpgradeController* tab = Show(StationTab({1610}));
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().GetMachineLevel(1610), 2);
  EXPECT_EQ(hub().Gold(), 4000);
  // Once the upgrade has settled, the next tap pays the next level.
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().GetMachineLevel(1610), 3);
  EXPECT_EQ(hub().Gold(), 0);
}

// The popup keeps the station it was opened for. The toaster's 100 gold are all missing, which
// asks 5 rubies and leaves 95, although the plates are selected by the time Pay is tapped.
TEST_F(UpgradeTest, TheRubyPopupUpgradesTheStationItWasOpenedFor) {
  hub().SetGold(0);
  hub().SetRuby(100);
  Win(3);
  MachineUpgradeController* tab = Show(StationTab({110, 100}));
  ASSERT_EQ(tab->Selected()->Id(), 110);
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  ASSERT_TRUE(Active(ruby->panel.get()));
  ASSERT_TRUE(TapObject(tab->machinesBtn[1]->gameObject()));
  world.h().Advance(0.3);
  ASSERT_EQ(tab->Selected()->Id(), 100);
  ASSERT_TRUE(TapObject(ruby->panel->Find("Pay")));
  world.h().Advance(0.5);
  EXPECT_EQ(hub().GetMachineLevel(110), 2);
  EXPECT_EQ(hub().GetMachineLevel(100), 1);
  EXPECT_EQ(hub().Ruby(), 95);
  // Closed without paying, the popup has nothing left to pay for.
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  ASSERT_TRUE(TapObject(ruby->panel->Find("Close")));
  // Called directly because Pay is hidden along with the page. Had the popup kept the plates,
  // their 120 gold would have cost 6 more rubies.
  ruby->OnClickUpgrade();
  world.h().Advance(0.5);
  EXPECT_EQ(hub().GetMachineLevel(100), 1);
  EXPECT_EQ(hub().Ruby(), 95);
}

TEST_F(UpgradeTest, TheLastLevelHidesUpgradeAndTheAfterRows) {
  hub().currentChapter = 2;
  hub().SetGold(4000);
  // Level 2 is one below the last, so this tab still shows a price and the rows for after the
  // upgrade.
  hub().SetMachineLevel(1610, 2);
  MachineUpgradeController* tab = Show(StationTab({1610}));
  EXPECT_TRUE(Active(tab->upgradeBtn.get()));
  EXPECT_TRUE(RowShown(tab->upgradedMachineCount));
  EXPECT_EQ(tab->upgradePriceText->text, "4000");
  EXPECT_EQ(tab->currentCookDuration->text, "5");
  EXPECT_EQ(tab->upgradedCookDuration->text, "4");
  ASSERT_TRUE(TapObject(tab->upgradeBtn.get()));
  // 0.2 seconds after the tap the button is still there; the tab redraws for the new level between
  // 0.2 and 0.4.
  world.h().Advance(0.2);
  EXPECT_TRUE(Active(tab->upgradeBtn.get()));
  world.h().Advance(0.2);
  EXPECT_EQ(hub().GetMachineLevel(1610), 3);
  EXPECT_FALSE(Active(tab->upgradeBtn.get()));
  EXPECT_FALSE(Active(tab->costPanel.get()));
  EXPECT_FALSE(RowShown(tab->upgradedMachineCount));
  EXPECT_FALSE(RowShown(tab->upgradedCookDuration));
  EXPECT_TRUE(RowShown(tab->currentCookDuration));
  // The count follows the level, so the last level shows 3.
  EXPECT_EQ(tab->currentMachineCount->text, "3");
  EXPECT_TRUE(Active(tab->detailPanel.get()));
}

// The plates have a work time of 0 at each level, so both cook time rows disappear for them while
// the count rows stay. The toaster shows 3 and 2.5.
TEST_F(UpgradeTest, CookTimeRowsOnlyForStationsThatCook) {
  Win(3);
  MachineUpgradeController* tab = Show(StationTab({110, 100}));
  EXPECT_TRUE(RowShown(tab->currentCookDuration));
  EXPECT_EQ(tab->currentCookDuration->text, "3");
  EXPECT_EQ(tab->upgradedCookDuration->text, "2.5");
  ASSERT_TRUE(TapObject(tab->machinesBtn[1]->gameObject()));
  world.h().Advance(0.1);
  EXPECT_EQ(tab->machineName->text, "Plates");
  EXPECT_FALSE(RowShown(tab->currentCookDuration));
  EXPECT_FALSE(RowShown(tab->upgradedCookDuration));
  EXPECT_TRUE(RowShown(tab->upgradedMachineCount));
  EXPECT_FALSE(tab->machinesBtn[0]->focusFrame->activeSelf());
  EXPECT_TRUE(tab->machinesBtn[1]->focusFrame->activeSelf());
}

// Covers the opening animation and the memory of it: a tab built later for the same station must
// find the box already open.
TEST_F(UpgradeTest, ANewlyUnlockedStationOpensItsBoxOnce) {
  Win(5);
  MachineUpgradeController* tab = Show(StationTab({120}));
  MachineBtnController* b = tab->machinesBtn[0].get();
  EXPECT_EQ(Plays(b->mysteryBox.get(), "click_open"), 1);
  // Together with the 0.3 from Show this makes 0.6 seconds, still inside the 0.7 of the opening,
  // so picture and pips may not both be visible yet. The next 0.5 goes past its end.
  world.h().Advance(0.3);
  EXPECT_FALSE(Active(b->machineImage->gameObject()) && b->levels[0]->gameObject()->parent()->activeSelf());
  world.h().Advance(0.5);
  EXPECT_TRUE(b->levels[0]->gameObject()->parent()->activeSelf());
  EXPECT_EQ(b->machineImage->sprite, "m120_1");
  EXPECT_TRUE(b->levels[0]->gameObject()->activeSelf());
  EXPECT_FALSE(b->levels[1]->gameObject()->activeSelf());
  // The key ends in the station's id. The second tab has new buttons, so this entry is what keeps
  // its box from playing again.
  EXPECT_EQ(engine::Prefs::GetInt("box_open120"), 1);
  tab->HidePanel();
  world.h().Step();
  MachineUpgradeController* again = Show(StationTab({120}));
  MachineBtnController* b2 = again->machinesBtn[0].get();
  EXPECT_EQ(Plays(b2->mysteryBox.get(), "click_open"), 0);
  EXPECT_TRUE(b2->levels[0]->gameObject()->parent()->activeSelf());
}

struct Selection {
  const char* name;
  // The levels of stations 110 and 100 and the gold held when the tab is created.
  int level110, level100, gold;
  int selected;
};

// The recommendations come from shopUpgradeProgress, first 110 to level 2 and then 100 to level 2,
// and they win even with no gold. Once both are met, the first station with an affordable upgrade
// is taken: 110 is at its last level and 100 asks 480, so 480 gold selects 100. With 479 nothing
// is affordable and the first button is selected.
TEST_F(UpgradeTest, CreationSelectsTheRecommendedElseTheFirstAffordableElseTheFirst) {
  Win(3);
  for (const Selection c :
       {Selection{"recommended though short", 1, 1, 0, 110}, Selection{"recommended next", 2, 1, 0, 100},
        Selection{"first within the gold", 3, 2, 480, 100}, Selection{"none within the gold", 3, 2, 479, 110}}) {
    SCOPED_TRACE(c.name);
    hub().SetMachineLevel(110, c.level110);
    hub().SetMachineLevel(100, c.level100);
    hub().SetGold(c.gold);
    MachineUpgradeController* tab = Show(StationTab({110, 100}));
    ASSERT_TRUE(tab->Selected());
    EXPECT_EQ(tab->Selected()->Id(), c.selected);
    EXPECT_EQ(tab->machinesBtn[0]->recommendTag->activeSelf(), c.level110 < 2);
    EXPECT_EQ(tab->machinesBtn[1]->recommendTag->activeSelf(), c.level110 == 2 && c.level100 < 2);
    // Closes this tab before the next case builds another with the same object names.
    tab->HidePanel();
    world.h().Step();
  }
}

TEST_F(UpgradeTest, ALockedFirstButtonExplainsItsUnlock) {
  // At its last level the toaster is neither recommended nor upgradable, so the selection falls
  // back on the first button, the locked coffee. A locked button is not selected; it shows the
  // message instead.
  hub().SetMachineLevel(110, 3);
  MachineUpgradeController* tab = Show(StationTab({120, 110}));
  EXPECT_FALSE(tab->Selected());
  EXPECT_TRUE(Active(message->messagePage.get()));
  EXPECT_EQ(message->messageText->text, "Continue playing to unlock this machine");
  EXPECT_EQ(Plays(tab->machinesBtn[0]->mysteryBox.get(), "idle"), 1);
  EXPECT_FALSE(tab->machinesBtn[0]->machineImage->gameObject()->activeSelf());
  message->OnHide();
  IngredientUpgradeController* ingredients = Show(IngredientTab({10}));
  EXPECT_FALSE(ingredients->Selected());
  EXPECT_EQ(message->messageText->text, "Continue playing to unlock this ingredient");
  // A locked ingredient gives its message without the idle play that a locked station's box makes.
  EXPECT_EQ(Plays(ingredients->ingredientBtns[0]->mysteryBox.get(), "idle"), 0);
}

struct Gate {
  const char* name;
  int won, gold, level110, level100;
  const char* pointer;  // "bread then plate", "bread", "plate", or none
  int selected;
  // False while the toaster's pointer is up; the plates' pointer alone leaves the back button
  // working.
  bool canBack;
};

TEST_F(UpgradeTest, RestaurantOnePointersByNextLevelPriceAndLevel) {
  engine::Object* breadTemplate = engine::Object::Create("BreadPointer");
  breadTemplate->SetActive(false);
  breadTemplate->AddComponent<BreadMachineUpgradeTutorial>();
  engine::Object* plateTemplate = engine::Object::Create("PlatePointer");
  plateTemplate->SetActive(false);
  plateTemplate->AddComponent<PlateUpgradeTutorial>();
  for (const Gate c : {Gate{"both", 3, 200, 1, 1, "bread then plate", 110, false},
                       Gate{"bread only", 3, 110, 1, 1, "bread", 110, false},
                       Gate{"price equal to the gold", 3, 100, 1, 1, nullptr, 110, true},
                       Gate{"toaster upgraded", 3, 200, 2, 1, "plate", 100, true},
                       Gate{"both upgraded", 3, 1000, 2, 2, nullptr, 110, true},
                       Gate{"next level 5", 4, 200, 1, 1, nullptr, 110, true}}) {
    SCOPED_TRACE(c.name);
    stack->SetCanBack(true);
    menu->setIndexTab(3);
    for (int id = 1; id <= 16; ++id) hub().SetLevelState(1, id, id <= c.won ? 1 : 0);
    hub().SetGold(c.gold);
    hub().SetMachineLevel(110, c.level110);
    hub().SetMachineLevel(100, c.level100);
    MachineUpgradeController* tab = StationTab({110, 100});
    tab->breadMachineUpgradeTutorial = breadTemplate->GetComponent<BreadMachineUpgradeTutorial>();
    tab->plateUpgradeTutorial = plateTemplate->GetComponent<PlateUpgradeTutorial>();
    Show(tab);
    const auto breads = engine::Object::FindObjectsOfType<BreadMachineUpgradeTutorial>();
    const auto plates = engine::Object::FindObjectsOfType<PlateUpgradeTutorial>();
    const std::string pointer = c.pointer ? c.pointer : "";
    EXPECT_EQ(breads.size(), pointer.starts_with("bread") ? 1u : 0u);
    EXPECT_EQ(plates.size(), pointer == "plate" ? 1u : 0u);
    if (!breads.empty()) {
      EXPECT_EQ(breads[0]->canSpawnPlateTut, pointer == "bread then plate");
      EXPECT_EQ(breads[0]->gameObject()->parent(), menu->cameraCanvas.get());
    }
    EXPECT_EQ(tab->Selected()->Id(), c.selected);
    EXPECT_EQ(stack->CanBack(), c.canBack);
    EXPECT_EQ(menu->tabIndex, c.pointer ? 5 : 3);
    tab->HidePanel();
    for (auto* p : breads) engine::Object::Destroy(p->gameObject());
    for (auto* p : plates) engine::Object::Destroy(p->gameObject());
    world.h().Step();
  }
}

TEST_F(UpgradeTest, AnyTapHidesTheHintHands) {
  Win(3);
  MachineUpgradeController* tab = Show(StationTab({110, 100}));
  // With no gold the toaster's 100 would cost 5 rubies, exactly what is set here.
  hub().SetGold(0);
  hub().SetRuby(5);
  tab->ShowUpgradeHelper();
  EXPECT_TRUE(tab->machineHelpingHand->activeSelf());
  // The first hand points at the station. Tapping it hides that hand at once and brings up the one
  // at Upgrade shortly after; the next tap, away from the button, hides that one too.
  ASSERT_TRUE(TapObject(tab->machinesBtn[0]->gameObject()));
  EXPECT_FALSE(tab->machineHelpingHand->activeSelf());
  world.h().Advance(0.1);
  EXPECT_TRUE(tab->upgradeHelpingHand->activeSelf());
  engine::testing::TapAt({100, 100});
  EXPECT_FALSE(tab->upgradeHelpingHand->activeSelf());
}

// The tab is never shown, so the answer comes from the hub's levels and gold and not from a
// selection. Gold equal to the price is enough here, unlike for the pointers. In the last row the
// toaster is at its last level, and the coffee, still locked after three wins, does not count
// however much gold there is.
TEST_F(UpgradeTest, AvailabilityNeedsAnUnlockedStationWithinTheGoldBelowTheLastLevel) {
  Win(3);
  MachineUpgradeController* tab = StationTab({120, 110});
  for (const auto& [gold, level110, available] :
       std::vector<std::tuple<int, int, bool>>{{100, 1, true}, {99, 1, false}, {400, 2, true}, {10000000, 3, false}}) {
    hub().SetGold(gold);
    hub().SetMachineLevel(110, level110);
    EXPECT_EQ(tab->IsMachineUpgradeAvailable(), available) << gold << " " << level110;
  }
}

}  // namespace
}  // namespace menutest
