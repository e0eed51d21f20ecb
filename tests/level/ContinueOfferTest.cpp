// The continue offers after a failed attempt in the test kitchen: the
// dispatcher picks the panel, and each way of answering ends the level
// loop's wait exactly once, applying the item or declining it.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "level/ContinueItems.h"

namespace paneltest {
namespace {

using namespace continueitem;
using adstest::AdFormat;
using adstest::ShowOutcome;

class ContinueTest : public LevelPanelsTest {
 protected:
  // Puts the level in the state of a failed attempt, waiting with game time stopped, and only then
  // calls the dispatcher. The tests read the answer from waiting: it stays true while a panel
  // still asks and turns false once an item is used or declined.
  void Offer(int itemId) {
    Level()->waiting = true;
    engine::Time::SetTimeScale(0);
    Level()->itemPanel->Init(itemId);
    h.Step();
  }
  template <class T>
  T* Panel() const {
    return Object::FindObjectOfType<T>();
  }
  std::string PathOf(const char* panel, const std::string& rest) const {
    return std::string("Panels/") + panel + "(Clone)/" + rest;
  }
  // The path is read from the panel itself, so the panel must still exist. Second taps ignore the
  // result, since the panel may already be closing.
  bool TapIn(const UIView* panel, const std::string& rest) {
    return engine::testing::TapObject(panel->gameObject()->Path() + "/" + rest);
  }
  GameController& level() const { return *Level(); }
};

TEST_F(ContinueTest, FirstFailureGivesThreeFreeAndTheUsePanelSpendsOne) {
  OpenLevel();
  // Using up the whole stock first makes the claimed pack countable: exactly 3 afterwards,
  // whatever the level began with.
  hub().UseItem(kAddSeconds, hub().GetItemQuantity(kAddSeconds));
  Offer(kAddSeconds);
  auto* free = Panel<FreeItemPanel>();
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  ASSERT_TRUE(TapIn(free, "Window/ClaimButton"));
  TapIn(free, "Window/ClaimButton");
  EXPECT_EQ(hub().GetItemQuantity(kAddSeconds), 3);
  EXPECT_TRUE(hub().HasClaimFree(kAddSeconds));
  h.Advance(0.25);
  auto* use = Panel<UseItemPanel>();
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(Get<engine::Text>(use->gameObject()->Path() + "/Window/Icon/Count")->text, "3");
  EXPECT_EQ(Get<engine::Text>(use->gameObject()->Path() + "/Window/Title")->text, "+20 seconds");
  EXPECT_EQ(Get<engine::Text>(use->gameObject()->Path() + "/Window/Reason")->text, "Time is up!");
  EXPECT_TRUE(level().waiting);
  ASSERT_TRUE(TapIn(use, "Window/UseButton"));
  // Used twice, the item would leave 40 bonus seconds and a stock of 1 instead of 20 and 2.
  TapIn(use, "Window/UseButton");
  EXPECT_FALSE(level().waiting);
  EXPECT_EQ(level().bonusTime, 20);
  EXPECT_EQ(level().itemUsed, 1);
  EXPECT_EQ(hub().GetItemQuantity(kAddSeconds), 2);
  h.Advance(0.25);
  EXPECT_EQ(Panel<UseItemPanel>(), nullptr);
  EXPECT_EQ(stack->StackLenght(), 0);
}

// Back does not decline here as it does on the use and offer panels: it claims, and the offer
// moves on to the use panel.
TEST_F(ContinueTest, BackKeyOnTheFreePanelClaimsThePack) {
  OpenLevel();
  Offer(kSecondChance);
  ASSERT_NE(Panel<FreeItemPanel>(), nullptr);
  engine::testing::PressBack();
  EXPECT_EQ(hub().GetItemQuantity(kSecondChance), 3);
  EXPECT_TRUE(level().waiting) << "the use panel still asks";
  h.Advance(0.25);
  EXPECT_NE(Panel<UseItemPanel>(), nullptr);
}

// Only a stock with no placement allowed leads to the plain use panel; the other two cases get the
// offer, whose item button uses when something is owned and buys when nothing is.
TEST_F(ContinueTest, DispatcherPicksThePanelByStockAndPlacement) {
  struct Case {
    const char* name;
    int owned;
    bool placement;
    bool buyOrWatch;
  };
  const Case cases[] = {
      {"owned, placement allowed", 2, true, true},
      {"owned, no placement", 2, false, false},
      {"none owned", 0, false, true},
  };
  OpenLevel();
  // An unclaimed free pack would bring the free panel first and hide the choice under test.
  hub().ClaimFree(kAddCustomers);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is opened once for all cases, so the stock is corrected by the difference, from 2
    // to 0 by -2 in the last case.
    hub().AddItem(kAddCustomers, c.owned - hub().GetItemQuantity(kAddCustomers));
    level().itemPanel->canShowAdsName = c.placement;
    Offer(kAddCustomers);
    auto* offer = Panel<BuyOrWatchAdsItemPanel>();
    auto* use = Panel<UseItemPanel>();
    EXPECT_EQ(offer != nullptr, c.buyOrWatch);
    EXPECT_EQ(use != nullptr, !c.buyOrWatch);
    if (offer) {
      EXPECT_EQ(Shown(offer->gameObject()->Path() + "/Window/Item/UseButton"), c.owned > 0);
      EXPECT_EQ(Shown(offer->gameObject()->Path() + "/Window/Item/BuyButton"), c.owned == 0);
    }
    engine::testing::PressBack();  // declines: the level ends
    EXPECT_FALSE(level().waiting);
    EXPECT_EQ(level().itemUsed, 0);
    // Lets the closed panel disappear, or the next case could find it by type.
    h.Advance(0.25);
  }
}

// 39 rubies are one short of the price, so the first tap must spend nothing and leave the level
// waiting. The offer stays under the shop, which is why the same button path works again
// afterwards.
TEST_F(ContinueTest, BuyingForRubiesSpendsFortyOnceAndUsesTheItemAtOnce) {
  OpenLevel(kitchentest::KitchenSetup(), 39);
  hub().ClaimFree(kAddCustomers);
  hub().UseItem(kAddCustomers, hub().GetItemQuantity(kAddCustomers));
  Offer(kAddCustomers);
  auto* offer = Panel<BuyOrWatchAdsItemPanel>();
  ASSERT_NE(offer, nullptr);
  const std::string buy = offer->gameObject()->Path() + "/Window/Item/BuyButton";

  ASSERT_TRUE(TapButton(buy));
  EXPECT_EQ(hub().Ruby(), 39);
  EXPECT_TRUE(level().waiting);
  auto* shop = Panel<GamePlayBuyRuby>();
  ASSERT_NE(shop, nullptr) << "short of rubies: the ruby shop instead";
  ASSERT_TRUE(TapButton(shop->gameObject()->Path() + "/Window/CloseButton"));
  h.Step();
  EXPECT_EQ(Panel<GamePlayBuyRuby>(), nullptr);

  hub().SetRuby(40);
  ASSERT_TRUE(TapButton(buy));
  TapButton(buy);
  EXPECT_EQ(hub().Ruby(), 0);
  EXPECT_EQ(hub().GetItemQuantity(kAddCustomers), 0) << "bought and used at once";
  EXPECT_FALSE(level().waiting);
  EXPECT_EQ(level().bonusCustomer, 3);
  EXPECT_EQ(level().itemUsed, 1);
}

TEST_F(ContinueTest, VideoGivesTheSmallerEffectOnceAndAnEarlyCloseLeavesThePanelOpen) {
  OpenLevel();
  hub().SetLevelState(1, 3, 1);  // videos are offered once level 1-3 has been won
  hub().ClaimFree(kAddSeconds);
  Offer(kAddSeconds);
  auto* offer = Panel<BuyOrWatchAdsItemPanel>();
  ASSERT_NE(offer, nullptr);
  const std::string video = offer->gameObject()->Path() + "/Window/Video/VideoButton";
  ASSERT_TRUE(Get<engine::Button>(video)->interactable);

  // The queued outcome applies to the next video only: that one closes without a reward, while the
  // second, with nothing queued, pays out.
  ads->mediation->QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenOnly);
  ASSERT_TRUE(TapButton(video));
  h.Advance(0.5);
  EXPECT_TRUE(level().isShowAds);
  EXPECT_TRUE(level().waiting);
  ASSERT_NE(Panel<BuyOrWatchAdsItemPanel>(), nullptr) << "closed before its reward: still offered";
  EXPECT_EQ(stack->GetCurrentUi(), offer);

  h.Advance(1);  // a fresh video loads
  ASSERT_TRUE(TapButton(video));
  h.Advance(0.5);
  EXPECT_FALSE(level().waiting);
  // Half of the 20 seconds that the item itself gives.
  EXPECT_EQ(level().bonusTime, 10);
  EXPECT_EQ(level().itemUsed, 1);
  EXPECT_EQ(hub().GetItemQuantity(kAddSeconds), 0) << "the video touches no stock";
  h.Advance(0.25);
  EXPECT_EQ(Panel<BuyOrWatchAdsItemPanel>(), nullptr);
}

}  // namespace
}  // namespace paneltest
