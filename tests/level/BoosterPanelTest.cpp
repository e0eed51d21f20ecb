// The pudding button, the buy-booster panel and the ruby shop of a level, in
// the test kitchen: the pudding stops the customers and the level's clock for
// its duration in real time; buying three costs the item's price once; the
// shop shows the packs of the payer class.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Time.h"
#include "level/GamePlayBuyRuby.h"

namespace paneltest {
namespace {

constexpr int kPudding = 101000;
const std::string kButton = "Panels/PuddingButton";

class BoosterPanelTest : public LevelPanelsTest {
 protected:
  PuddingItemController* Pudding() const { return Get<PuddingItemController>(kButton); }
  // The level is opened first and the wins are recorded afterwards, so the button has already
  // decided whether to show; the second Start makes it decide again with 1-12 and 1-13 won.
  void OpenWithPudding(int owned, int rubies = 0) {
    OpenLevel(kitchentest::KitchenSetup(), rubies);
    hub().SetLevelState(1, 12, 1);  // the pudding opens after 1-12
    hub().SetLevelState(1, 13, 1);
    // AddItem takes a difference, which may be negative: with 3 in stock and 2 wanted it adds -1.
    // The stock thus ends at the wanted count whatever the level started with.
    hub().AddItem(kPudding, owned - hub().GetItemQuantity(kPudding));
    Pudding()->itemDurationEffect = 5;
    Pudding()->overlayCanvas = Object::FindByPath("Panels");
    Pudding()->Start();  // shown again now that it is unlocked
    h.Step();
  }
  GamePlayBuyItemPanelController* BuyPanel() const {
    return Object::FindObjectOfType<GamePlayBuyItemPanelController>();
  }
};

TEST_F(BoosterPanelTest, PuddingStopsTheLevelForItsDurationInRealTimeAndIgnoresTapsMeanwhile) {
  OpenWithPudding(2);
  ASSERT_TRUE(Shown(kButton));
  ASSERT_TRUE(TapButton(kButton));
  EXPECT_EQ(hub().GetItemQuantity(kPudding), 1);
  EXPECT_TRUE(Level()->isPuddingActive);
  EXPECT_TRUE(Customers()->isPuddingActive);
  EXPECT_FALSE(Shown(kButton + "/Badge")) << "no count while it runs";
  // The result of this tap is left unchecked, since only the stock matters: a second pudding would
  // bring it from 1 to 0.
  TapButton(kButton);
  EXPECT_EQ(hub().GetItemQuantity(kPudding), 1) << "taps are ignored while it runs";
  engine::Time::SetTimeScale(0);  // a pause does not hold it
  // 5.1 s outlasts the duration of 5 s set in OpenWithPudding. With the time scale at 0, a timer
  // on game time would never get there.
  h.Advance(5.1);
  EXPECT_FALSE(Level()->isPuddingActive);
  EXPECT_FALSE(Customers()->isPuddingActive);
  EXPECT_TRUE(Shown(kButton + "/Badge"));
  EXPECT_EQ(Get<engine::Text>(kButton + "/Badge/Count")->text, "1");
  EXPECT_EQ(Analytics("use_pudding"), 1);
}

// Both cases start with no pudding. 100 rubies pay the price of 40 and leave 60; 0 rubies lead to
// the shop, and backing out must leave level and stock as they were.
TEST_F(BoosterPanelTest, PuddingWithNoneOwnedFreezesAndBuyingThreeStartsItOnClose) {
  struct Case {
    int rubies;
    bool bought;
  };
  for (const Case c : {Case{100, true}, Case{0, false}}) {
    SCOPED_TRACE(c.rubies);
    OpenWithPudding(0, c.rubies);
    ASSERT_TRUE(TapButton(kButton));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    GamePlayBuyItemPanelController* panel = BuyPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Get<engine::Text>(panel->gameObject()->Path() + "/Window/BuyButton/Cost")->text, "40");
    const std::string buy = panel->gameObject()->Path() + "/Window/BuyButton";
    ASSERT_TRUE(TapButton(buy));
    // A quick second tap must not charge again: 100 - 40 = 60, not 20.
    TapButton(buy);
    if (!c.bought) {
      EXPECT_NE(Object::FindObjectOfType<GamePlayBuyRuby>(), nullptr) << "short of rubies: the ruby shop";
      // One press closes one panel, the topmost first, so the shop has to go before the buy panel
      // can hear the key.
      engine::testing::PressBack();  // the shop
      engine::testing::PressBack();  // the buy panel
    }
    EXPECT_EQ(hub().Ruby(), c.bought ? 60 : 0);
    h.Advance(0.25);
    EXPECT_EQ(BuyPanel(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(hub().GetItemQuantity(kPudding), c.bought ? 2 : 0) << "three bought, one started";
    EXPECT_EQ(Level()->isPuddingActive, c.bought);
  }
}

// The button stays hidden in just one of these cases: the free pudding is unclaimed, 1-13 is not
// won and the level played is another one. Changing any one of the three shows it.
TEST_F(BoosterPanelTest, PuddingButtonWaitsForTheFreePuddingBeforeItsLevelIsWon) {
  struct Case {
    const char* name;
    int level;
    bool unlockLevelWon, claimed;
    bool shown;
  };
  const Case cases[] = {
      {"before 1-13, free pudding not claimed", 5, false, false, false},
      {"before 1-13, free pudding claimed", 5, false, true, true},
      {"1-13 won", 5, true, false, true},
      {"at 1-13 itself", 13, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLevel(kitchentest::KitchenSetup().AtLevel(c.level));
    hub().SetLevelState(1, 12, 1);
    hub().SetLevelState(1, 13, c.unlockLevelWon ? 1 : 0);
    if (c.claimed) hub().ClaimFree(kPudding);
    Pudding()->Start();
    EXPECT_EQ(Shown(kButton), c.shown);
  }
}

// 100 rubies are more than the 40 that three puddings cost, so the refusal is not a mere lack of
// money.
TEST_F(BoosterPanelTest, UnknownItemIsNeverSold) {
  OpenLevel(kitchentest::KitchenSetup(), 100);
  auto* panelTemplate = Pause()->buyItemPanelController.get();
  GamePlayBuyItemPanelController* panel = panelTemplate->Spawn(999999, Object::FindByPath("Panels"));
  h.Step();
  ASSERT_TRUE(TapButton(panel->gameObject()->Path() + "/Window/BuyButton"));
  EXPECT_EQ(hub().Ruby(), 100);
  EXPECT_EQ(hub().GetItemQuantity(999999), 0);
}

TEST_F(BoosterPanelTest, RubyShopShowsThePacksOfThePayerClass) {
  struct Case {
    int fullShop;
    const char* shown;
    std::vector<const char*> hidden;
  };
  const Case cases[] = {
      {0, "Window/FirstPacks/First0", {"Window/FirstPacks/First1", "Window/RubyPanels/Panel0"}},
      {1, "Window/RubyPanels/Panel0", {"Window/FirstPacks/First0", "Window/ShopFull"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullShop);
    OpenLevel();
    // Set before the shop is made and activated, so that it finds this case's class when it picks
    // its packs.
    hub().IsShowShop = c.fullShop;
    Object* shop = Object::Instantiate(engine::Templates::Get("GamePlayBuyRuby"), Object::FindByPath("Panels"));
    shop->SetActive(true);
    h.Step();
    const std::string root = shop->Path() + "/";
    EXPECT_TRUE(Shown(root + c.shown));
    for (const char* path : c.hidden) EXPECT_FALSE(Shown(root + path)) << path;
    // The back key below reaches the shop because it is the current entry of the stack.
    EXPECT_EQ(stack->GetCurrentUi(), shop->GetComponent<GamePlayBuyRuby>());
    if (c.fullShop) {
      ASSERT_TRUE(TapButton(root + "Window/RubyPanels/Panel0/MoreShopButton"));
      EXPECT_TRUE(Shown(root + "Window/ShopFull"));
      EXPECT_FALSE(Shown(root + "Window/RubyPanels/Panel0"));
    }
    engine::testing::PressBack();
    h.Step();
    EXPECT_EQ(Object::FindObjectOfType<GamePlayBuyRuby>(), nullptr);
  }
}

}  // namespace
}  // namespace paneltest
