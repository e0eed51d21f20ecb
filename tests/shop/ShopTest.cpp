// The shops by taps: the tabs and the ruby panel of one opening, the closing
// callback, the free first boosters and their price, the grant of every kind
// of row through the store, the props under irregular frames, a level's shop
// while the level is frozen, and the scripted player, which buys nothing.
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "engine/Time.h"
#include "level/GamePlayBuyRuby.h"
#include "shop/FreeRubyPanelController.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRows.h"
#include "tutorials/UpgradePointers.h"

namespace shoptest {
namespace {

using engine::Object;

// The menu's shop is a root object, while the level's shop hangs under the level canvas; the
// layout below Panel is the same for the tabs and rows used here.
const std::string kMenu = "Shop/Panel/";
const std::string kLevel = "Canvas/ShopInGame/Panel/";

// The ruby earnings and spendings reported, as "amount source".
std::vector<std::string> Rubies(const ShopTest& t, std::string_view event) {
  // Amount and source are read as two lists and joined by position, which holds as long as each
  // event carries both parameters.
  const std::vector<std::string> values = t.Events(std::string(event), "value");
  const std::vector<std::string> sources = t.Events(std::string(event), "item_name");
  std::vector<std::string> out;
  for (size_t i = 0; i < values.size() && i < sources.size(); ++i) out.push_back(values[i] + " " + sources[i]);
  return out;
}
std::vector<std::string> Earned(const ShopTest& t) {
  return Rubies(t, platform::AnalyticsNames::EventEarnVirtualCurrency);
}
std::vector<std::string> Spent(const ShopTest& t) {
  return Rubies(t, platform::AnalyticsNames::EventSpendVirtualCurrency);
}

// Wraps a path known in advance in the function form the purchase table wants. The path is
// captured by value, since the argument may be gone when the function is called.
std::function<std::string()> At(const std::string& path) {
  return [path] { return path; };
}

// A level's ruby popup, opened as the booster and continue panels open it.
void RubyPopup() {
  // Looks the level canvas up by name, so LevelShop has to have made it first.
  Object::Instantiate(engine::Templates::Get("GamePlayBuyRuby"), Object::FindByPath("Canvas"))->SetActive(true);
}

// Counts the props in flight from a bundle; those of a single booster are counted separately, as
// children of the items tab.
size_t Flights() { return Object::FindObjectsOfType<ShopPropFlight>().size(); }

TEST_F(ShopTest, TabsThreeOneThreeKeepOneRubyPanelAndTheNextOpeningMakesOneForThePayerClassThen) {
  ShopController* shop = MenuShop();
  Object* container = shop->rubyPanelContainer.get();
  // The number picks the tab to open on: 1 packages, 2 items, 3 rubies.
  shop->OpenShopPanel(3);
  h().Step();
  ASSERT_EQ(container->childCount(), 1u);
  EXPECT_EQ(container->GetChild(0)->name(), "ShopRubyPanel0");
  Tap(kMenu + "PackagesTab");
  EXPECT_FALSE(Shown(kMenu + "RubyContainer/ShopRubyPanel0"));
  EXPECT_FALSE(Shown(kMenu + "Items"));
  Tap(kMenu + "RubyTab");
  // Going away and back hides and shows the same panel; a second child here would mean one was
  // made for each visit.
  EXPECT_EQ(container->childCount(), 1u);
  EXPECT_TRUE(Shown(kMenu + "RubyContainer/ShopRubyPanel0"));
  EXPECT_EQ(stack->StackLenght(), 1) << "one push per opening";

  // The first closing on the ruby tab offers free rubies; the panel goes with the closing.
  Tap(kMenu + "CloseButton");
  // Closing takes effect after a short delay, so the checks wait 0.3 s before they look.
  h().Advance(0.3);
  EXPECT_FALSE(Shown("Shop/Panel"));
  EXPECT_EQ(container->childCount(), 0u);
  EXPECT_NE(Object::FindObjectOfType<FreeRubyPanelController>(), nullptr);
  Tap("CanvasOverlay/FreeRubyPanel/Window/CloseButton");
  h().Advance(0.3);
  EXPECT_EQ(Object::FindObjectOfType<FreeRubyPanelController>(), nullptr);

  // Changed while the shop is closed: the panel is chosen at the opening, so the next one must
  // come up as panel 4 instead of 0.
  hub().SetUserIapValue(9.99f);  // a payer of the top class
  shop->OpenShopPanel(3);
  h().Step();
  ASSERT_EQ(container->childCount(), 1u);
  EXPECT_EQ(container->GetChild(0)->name(), "ShopRubyPanel4");
  // Within the offer's pause, closing on the ruby tab again offers nothing.
  Tap(kMenu + "CloseButton");
  h().Advance(0.3);
  EXPECT_EQ(Object::FindObjectOfType<FreeRubyPanelController>(), nullptr);
  // Two openings and two closings, plus the offer in between, leave no entry behind on the stack.
  EXPECT_EQ(stack->StackLenght(), 0);
}

TEST_F(ShopTest, TheClosingCallbackRunsOnceAfterTheNextClosing) {
  ShopController* shop = MenuShop();
  int calls = 0;
  // Set once and not set again, so the count after the second closing shows that the shop forgets
  // the callback once it has run.
  shop->onShopClose = [&calls] { ++calls; };
  shop->OpenShopPanel(1);
  h().Step();
  Tap(kMenu + "CloseButton");
  EXPECT_EQ(calls, 0) << "after the closing's delay";
  h().Advance(0.3);
  EXPECT_EQ(calls, 1);
  shop->OpenShopPanel(2);
  h().Step();
  Tap(kMenu + "CloseButton");
  h().Advance(0.3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ShopTest, AFirstBoosterIsFreeAtZeroRubiesThenCostsItsPriceAndShortOfRubiesTheShopTurnsToRubies) {
  const std::string row = kMenu + "Items/Booster100000/";
  hub().SetRuby(0);
  ShopController* shop = MenuShop();
  shop->OpenShopPanel(2);
  h().Step();
  EXPECT_EQ(TextOf(row + "BuyButton/Text"), "Free");
  // The ruby sign is hidden along with the price and comes back when the free claim is used up.
  EXPECT_FALSE(Shown(row + "RubySign"));
  Tap(row + "BuyButton");
  // One claim gives three boosters and takes no rubies.
  EXPECT_EQ(hub().GetItemQuantity(100000), 3);
  EXPECT_EQ(hub().Ruby(), 0);
  EXPECT_TRUE(hub().HasClaimFree(100000));
  EXPECT_EQ(TextOf(row + "BuyButton/Text"), "20");
  EXPECT_TRUE(Shown(row + "RubySign"));
  // The spending is looked at half a second after the purchase; a free claim is reported as well,
  // with the amount 0.
  h().Advance(0.5);
  EXPECT_EQ(Spent(*this), std::vector<std::string>{"0 buy_item"});

  // Now it costs 20, which the player does not have.
  Tap(row + "BuyButton");
  EXPECT_EQ(hub().GetItemQuantity(100000), 3);
  // The refused purchase moves the shop to tab 3 instead of only doing nothing.
  EXPECT_EQ(shop->tempPanelIndex, 3);
  EXPECT_TRUE(Shown(kMenu + "RubyContainer/ShopRubyPanel0"));
  h().Advance(0.5);
  // Still the single report of the free claim: the refused purchase adds none.
  EXPECT_EQ(Spent(*this).size(), 1u);

  // With 25 rubies the price of 20 leaves 5, and the three boosters become six. The items tab must
  // be tapped first, because the refusal left the shop on the ruby tab.
  hub().SetRuby(25);
  Tap(kMenu + "ItemsTab");
  Tap(row + "BuyButton");
  EXPECT_EQ(hub().GetItemQuantity(100000), 6);
  EXPECT_EQ(hub().Ruby(), 5);
}

TEST_F(ShopTest, AtItsUnlockLevelAFreeBoosterIsPointedAtAndThePointerBuysIt) {
  hub().SetRuby(0);
  MenuShop()->OpenShopPanel(2);
  h().Step();
  // Double coin unlocks at 1-1, the current level; anti-overcook at 1-2 gets no pointer.
  std::vector<FreeItemTutorialPanel*> pointers = Object::FindObjectsOfType<FreeItemTutorialPanel>();
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0]->itemId, 110000);
  EXPECT_EQ(pointers[0]->gameObject()->parent(), overlay);
  // The row's purchase runs first, while the claim is still open.
  bool openDuringBuy = false;
  pointers[0]->onClickCallback = [&, buy = pointers[0]->onClickCallback] {
    openDuringBuy = !hub().HasClaimFree(110000);
    buy();
  };
  Tap("CanvasOverlay/FreeItemTutorialPanel");
  h().Step();
  EXPECT_TRUE(openDuringBuy);
  EXPECT_EQ(hub().GetItemQuantity(110000), 3);
  EXPECT_EQ(hub().Ruby(), 0);
  EXPECT_TRUE(hub().HasClaimFree(110000));
  EXPECT_EQ(Object::FindObjectsOfType<FreeItemTutorialPanel>().size(), 0u);
  EXPECT_EQ(TextOf(kMenu + "Items/Booster110000/BuyButton/Text"), "30");
}

// Each row goes the whole way from tap to store answer, grant, save and closing of the
// transaction. The figures are differences from before the tap, because one record carries on
// through all the cases.
TEST_F(ShopTest, EveryKindOfRowGrantsItsContentsOnceThroughTheStoreAndSavesThem) {
  struct Case {
    const char* name;
    std::function<void()> open;        // the shop or popup, on the row's tab
    // Called after open, not when the table is built: the ruby panel is made anew at each opening,
    // so its path does not exist earlier.
    std::function<std::string()> buy;  // the button, once the shop is open
    int rubies;
    int boosters;  // anti-overcook
    int minutes;
    size_t props;        // in the air after the grant
    const char* source;  // the shop the purchase is reported under; null: none
    bool removeAds = false;
  };
  // Both shops are shared by all cases. Making the level's shop here also creates the canvas that
  // the ruby popup needs.
  ShopController* menu = MenuShop();
  ShopInGameController* level = LevelShop();
  // Props stand for kinds of content, not amounts: the level bundle with 700 rubies and 10
  // boosters sends 15, as does the small menu bundle, and taking the rubies out of that one lowers
  // the number to 10.
  const Case cases[] = {
      {"menu bundle", [&] { menu->OpenShopPanel(1); }, At(kMenu + "Packages/Pack0/BuyButton"), 100, 3, 30, 15,
       "shop_full_inhome"},
      {"menu bundle without rubies",
       [&] {
         menu->OpenShopPanel(1);
         Object::FindByPath(kMenu + "Packages/Pack0")->GetComponent<ShopPackController>()->rubyAmount = 0;
       },
       At(kMenu + "Packages/Pack0/BuyButton"), 0, 3, 30, 10, "shop_full_inhome"},
      {"menu ruby row", [&] { menu->OpenShopPanel(3); }, [&] { return menu->rubyPanel->Path() + "/Ruby1/BuyButton"; },
       330, 0, 0, 0, "shop_full_inhome"},
      {"level bundle", [&] { level->OpenShopPanel(1); }, At(kLevel + "Packages/Pack2/BuyButton"), 700, 10, 120, 15,
       "shop_full_ingame"},
      {"level ruby row", [&] { level->OpenShopPanel(3); },
       [&] { return level->rubyPanel->Path() + "/Ruby0/BuyButton"; }, 60, 0, 0, 0, "shop_full_ingame"},
      {"level ruby popup", [&] { RubyPopup(); }, At("Canvas/GamePlayBuyRuby/Window/FirstPacks/First0"), 60, 0, 0, 0,
       "shop_mini_ingame"},
      {"remove ads", [&] { menu->OpenShopPanel(1); }, At(kMenu + "Packages/RemoveAds/BuyButton"), 0, 0, 0, 0, nullptr,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each purchase raises the spend and with it the payer class, which would bring up another
    // ruby panel for the next row.
    hub().SetUserIapValue(0);  // payer class 0 for each row
    c.open();
    h().Step(2);
    const int rubies = hub().Ruby(), boosters = hub().GetItemQuantity(100000), energy = hub().UnlimitedEnergyDuration();
    // Counts taken before the tap, so the checks below see just the events and closings of this
    // row.
    const size_t finished = store->finished().size(), earned = Earned(*this).size(),
                 reported = Events("shop_inapp_success", "source").size();
    ASSERT_TRUE(Tap(c.buy()));
    // A single step is enough, since the services run ahead of the update and the grant is made
    // with the answer.
    h().Step();  // the store answers
    EXPECT_EQ(hub().Ruby() - rubies, c.rubies);
    EXPECT_EQ(hub().GetItemQuantity(100000) - boosters, c.boosters);
    // The table gives minutes while the record counts seconds: 30 minutes must add 1800.
    EXPECT_EQ(hub().UnlimitedEnergyDuration() - energy, c.minutes * 60);
    // Counted right after the grant, as the props land during the three seconds that follow.
    EXPECT_EQ(Flights(), c.props);
    // Gives the save and the closing of the transaction time to happen, and would also bring out a
    // second grant.
    h().Advance(3);
    EXPECT_EQ(store->finished().size() - finished, 1u) << "closed once the save holds it";
    EXPECT_EQ(hub().Ruby() - rubies, c.rubies) << "granted once";
    const std::string saved = world.SavedText();
    EXPECT_NE(saved.find("\"ruby\":" + std::to_string(hub().Ruby())), std::string::npos);
    if (c.removeAds) {
      EXPECT_EQ(hub().RemoveAds(), 1);
      EXPECT_NE(saved.find("\"RemoveAds\":1"), std::string::npos);
    }
    if (c.source) {
      EXPECT_EQ(analytics->userProperty("inapp_type"), c.source);
      const std::vector<std::string> sources = Events("shop_inapp_success", "source");
      ASSERT_EQ(sources.size(), reported + 1);
      EXPECT_EQ(sources.back(), c.source);
      const std::vector<std::string> earnings = Earned(*this);
      ASSERT_EQ(earnings.size(), earned + 1);
      // The earning is reported even when the bundle holds no rubies; that case expects "0
      // buy_IAP".
      EXPECT_EQ(earnings.back(), std::to_string(c.rubies) + " buy_IAP");
    } else {
      EXPECT_EQ(Earned(*this).size(), earned);
    }
    EXPECT_EQ(Flights(), 0u);
    // Back to closed shops for the next row. Closing the menu's ruby tab can bring up the free
    // ruby offer after the delay, so offers are looked for after a wait and closed in a second
    // round.
    if (menu->isOpened) menu->OnHide();
    if (level->isOpened) level->OnHide();
    h().Advance(0.3);
    for (FreeRubyPanelController* offer : Object::FindObjectsOfType<FreeRubyPanelController>()) offer->OnHide();
    h().Advance(0.3);
  }
  EXPECT_EQ(Object::FindObjectOfType<GamePlayBuyRuby>(), nullptr) << "the popup's purchase closes it";
  EXPECT_FALSE(Shown(kMenu + "Packages/RemoveAds")) << "hidden from the next shop on";
}

TEST_F(ShopTest, PropsLandOnceUnderIrregularFrames) {
  ShopController* shop = MenuShop();
  hub().SetRuby(100);
  shop->OpenShopPanel(1);
  h().Step();
  Tap(kMenu + "Packages/Pack1/BuyButton");
  h().Step();
  ASSERT_EQ(Flights(), 15u);
  // The second kind of prop is started while the bundle's fifteen are still in the air, so both
  // run through the same uneven frames.
  shop->OnClickItemPanel();
  Tap(kMenu + "Items/Booster110000/BuyButton");
  Object* items = Object::FindByPath(kMenu + "Items");
  auto boosterProps = [items] {
    size_t n = 0;
    // Landed props may stay as inactive children, so only active ones count as flying.
    for (const auto& child : items->children()) n += child->name() == "Prop" && child->activeSelf();
    return n;
  };
  ASSERT_EQ(boosterProps(), 3u);
  // Taken with the props still in the air: the grant has already been made, and the landings must
  // not change these numbers.
  const int rubies = hub().Ruby(), boosters = hub().GetItemQuantity(110000);
  // Frames of 4 ms to 1.5 s; a long one must not carry a prop past its icon.
  const double deltas[] = {0.004, 0.3, 0.016, 1.5, 0.05, 0.0, 0.7, 0.033, 0.2, 1.1};
  size_t before = Flights() + boosterProps();
  for (int round = 0; round < 20 && Flights() + boosterProps() > 0; ++round)
    for (double d : deltas) {
      h().StepDelta(d);
      const size_t now = Flights() + boosterProps();
      // The total may stay or fall from frame to frame. A rise would mean a landed prop had taken
      // off again.
      EXPECT_LE(now, before) << "no prop starts again";
      before = now;
    }
  EXPECT_EQ(Flights(), 0u);
  EXPECT_EQ(boosterProps(), 0u);
  EXPECT_EQ(hub().Ruby(), rubies) << "props only show what was granted";
  EXPECT_EQ(hub().GetItemQuantity(110000), boosters);
  EXPECT_EQ(TextOf(kMenu + "Items/Booster110000/Count"), std::to_string(boosters));
  // Time for the icons to settle after the last landing; they must be back at a scale of exactly
  // 1.
  h().Advance(0.3);
  for (const char* icon : {"Header/RubyIcon", "Header/ItemIcon", "Items/Booster110000/Icon"})
    EXPECT_EQ(Object::FindByPath(kMenu + icon)->transform()->scale.x, 1.0f) << icon;
}

TEST_F(ShopTest, ALevelsShopTurnsToItsRubyTabWhenShortAndClosesWhileTheLevelIsFrozen) {
  hub().SetRuby(0);
  hub().SetLevelState(1, 1, 1);
  ShopInGameController* shop = LevelShop();
  // Game time stands still from here on, so the step and the waits below show that the shop opens
  // and closes without it.
  engine::Time::SetTimeScale(0);
  shop->OpenShopPanel(2);
  h().Step();
  EXPECT_EQ(TextOf(kLevel + "Items/Booster100000/BuyButton/Text"), "20") << "no free claim in a level";
  Tap(kLevel + "Items/Booster100000/BuyButton");
  // With no rubies and no free claim the purchase is refused, and the shop turns to rubies as the
  // menu's shop does.
  EXPECT_EQ(hub().GetItemQuantity(100000), 0);
  EXPECT_EQ(shop->tempPanelIndex, 3);
  EXPECT_TRUE(Shown(kLevel + "RubyContainer/ShopInGameRubyPanel0"));
  Tap(kLevel + "CloseButton");
  h().Advance(0.3);
  EXPECT_FALSE(Shown("Canvas/ShopInGame/Panel"));
  EXPECT_EQ(shop->rubyPanelContainer->childCount(), 0u);
  EXPECT_EQ(Object::FindObjectOfType<FreeRubyPanelController>(), nullptr) << "a level offers no free rubies";
  EXPECT_EQ(stack->StackLenght(), 0);
  // The time scale is set for the whole engine, so it is put back to normal.
  engine::Time::SetTimeScale(1);
}

TEST_F(ShopTest, TheScriptedPlayerClosesWhateverShopItFindsAndBuysNothing) {
  Object::Create("ScriptedPlayer")->AddComponent<ScriptedPlayer>();
  // The menu's shop on its ruby tab, which offers free rubies as it closes.
  ShopController* menu = MenuShop();
  menu->OpenShopPanel(3);
  // Six seconds have to cover both the closing of the shop and that of the offer it brings up.
  h().Advance(6);
  EXPECT_FALSE(Shown("Shop/Panel"));
  EXPECT_EQ(Object::FindObjectOfType<FreeRubyPanelController>(), nullptr) << "the offer on closing is closed too";
  EXPECT_EQ(stack->StackLenght(), 0);
  // The menu's shop is removed, so the second half leaves the player only the level's shop and its
  // popup to deal with.
  Object::Destroy(menu->gameObject());
  // A level's shop with the ruby popup over it.
  LevelShop()->OpenShopPanel(1);
  // Opened after the shop, so two layers are waiting, and an empty stack at the end means that
  // both were closed.
  RubyPopup();
  h().Advance(6);
  EXPECT_FALSE(Shown("Canvas/ShopInGame/Panel"));
  EXPECT_EQ(Object::FindObjectOfType<GamePlayBuyRuby>(), nullptr);
  EXPECT_EQ(stack->StackLenght(), 0);
  // Counts asks, not completed purchases, so even a tap on a buy button that came to nothing would
  // show here.
  EXPECT_EQ(store->purchasesAsked(), 0);
}

}  // namespace
}  // namespace shoptest
