// The starter pack: its first showing after 1-6, the icon's stages over the
// days since then, the countdown labels, the tap pacing, the purchase through
// the store and the two ways its panel closes.
#include <gtest/gtest.h>

#include "OffersFixture.h"

namespace offerstest {
namespace {

class StarterPackTest : public OffersTest {
 public:
  // 1-6 won for the first time and the menu's chain run up to the offer.
  void FirstWinOf16() {
    Win(5);
    Passed(1, 6, 30);
    OpenWithOffers();
    world.h().Advance(2.6);
  }
  std::vector<std::string> StarterEvents() const {
    std::vector<std::string> out;
    for (const std::string& e : EventNames())
      if (e.starts_with("starter_pack")) out.push_back(e);
    return out;
  }
  StarterPackPanelController* Panel() const { return engine::Object::FindObjectOfType<StarterPackPanelController>(); }
};

TEST_F(StarterPackTest, TheFirstWinOf16OpensThe80PanelStampsBothKeysAndCountsFromL80) {
  FirstWinOf16();
  const float now = static_cast<float>(Now());
  ASSERT_TRUE(Shown("CanvasCamera/StarterPackPanel80"));
  EXPECT_EQ(Count<StarterPackPanelController>(), 1);
  EXPECT_EQ(Prefs::GetFloat("starter_pack_timestamp"), now);
  EXPECT_EQ(Prefs::GetFloat("starter_pack"), now);
  EXPECT_EQ(menu->tabIndex, 5);
  StarterPackPanelController* panel = Panel();
  EXPECT_EQ(panel->packTimeStamp, now);
  EXPECT_EQ(panel->packLifeTime, kL80);
  world.h().Advance(1.1);
  EXPECT_EQ(TextOf("CanvasCamera/StarterPackPanel80/Window/Countdown"), " 72:00:00");
  EXPECT_EQ(StarterEvents(), std::vector<std::string>{"starter_pack:open"});
  // The icon was hidden at the menu's opening (never shown then).
  EXPECT_FALSE(Shown("CanvasCamera/StarterPack/Icon"));

  // Closed with the level still passed: the chain goes on to the level map, the icon shows the 80% sale.
  ASSERT_TRUE(Tap("CanvasCamera/StarterPackPanel80/Window/CloseButton"));
  world.h().Advance(0.5);
  EXPECT_EQ(Count<StarterPackPanelController>(), 0);
  EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 1);
  EXPECT_EQ(menu->tabIndex, 1);
  EXPECT_TRUE(Shown("CanvasCamera/StarterPack/Icon"));
  EXPECT_EQ(TextOf("CanvasCamera/StarterPack/Icon/SaleTag"), "80%\noff");

  // A later win of 1-6 does not open it again.
  CloseMenu();
  Passed(1, 6, 30);
  OpenWithOffers();
  world.h().Advance(2.6);
  EXPECT_EQ(Count<StarterPackPanelController>(), 0);
  EXPECT_EQ(Prefs::GetFloat("starter_pack"), now);
}

TEST_F(StarterPackTest, TheIconsStageFollowsTheDaysSinceTheFirstShowingThePaymentsAndTheWindow) {
  struct Case {
    const char* name;
    double d;  // seconds since the first showing
    float paid;
    bool window;  // the catalogue has the window entry
    bool shown;
    const char* tag;
    float lifeTime;
  };
  const float all = kLA + kL80 + kL90;
  const std::vector<Case> cases = {
      {"first second", 0, 0, true, true, "80%\noff", kL80},
      {"last 80% minute", kL80 - 64, 0, true, true, "80%\noff", kL80},
      {"90% begins", kL80 + 64, 0, true, true, "90%\noff", kL80 + kL90},
      {"appreciation", kL80 + kL90 + 64, 0, true, true, "90%\noff", all},
      {"window over", kLW + kL90, 0, true, false, "", 0},
      {"payer early", 64, 4.99f, true, true, "80%\noff", kL80},
      {"payer at the 80% end", kL80 - 64, 4.99f, true, true, "80%\noff", kL80},
      {"payer after three days", 259200, 4.99f, true, false, "", 0},
      {"a small payer after three days", kL80 + 64, 0.05f, true, false, "", 0},
      {"no window entry: 80%", kL90 - 64, 0, false, true, "80%\noff", kL80},
      {"no window entry: over", kL90, 0, false, false, "", 0},
  };
  const std::string catalogue = menutest::Shipped("iap_packs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = catalogue;
    if (!c.window) {
      const std::string id = "\"com.quil.game.voza.derodir.tolvenari.games.starterpack\"";
      text.replace(text.find(id), id.size(), "\"removed\"");
    }
    world.WriteAsset("iap_packs", text);
    Win(6);
    hub().SetUserIapValue(c.paid);
    Prefs::SetFloat("starter_pack", static_cast<float>(Now() - c.d));
    OpenWithOffers();
    world.h().Step(2);
    EXPECT_EQ(Shown("CanvasCamera/StarterPack/Icon"), c.shown);
    if (c.shown) {
      EXPECT_EQ(TextOf("CanvasCamera/StarterPack/Icon/SaleTag"), c.tag);
      EXPECT_EQ(starter->packLifeTime, c.lifeTime);
    }
    CloseMenu();
  }
  // Not shown before 1-6 is won, nor once bought.
  for (const bool won : {false, true}) {
    Prefs::SetFloat("starter_pack", static_cast<float>(Now()));
    hub().SetUserIapValue(0);
    hub().SetLevelState(1, 6, won ? 1 : 0);
    Prefs::SetInt("has_buy_starter_pack", won ? 1 : 0);
    OpenWithOffers();
    world.h().Step(2);
    EXPECT_FALSE(Shown("CanvasCamera/StarterPack/Icon")) << won;
    CloseMenu();
  }
}

TEST_F(StarterPackTest, TheCountdownsShowMinutesUnderAnHourAndWholeHoursBeyondSecondBySecond) {
  Win(6);
  Prefs::SetFloat("starter_pack", static_cast<float>(Now()));
  const double start = Now();
  OpenWithOffers();
  world.h().Advance(1.2);
  ASSERT_TRUE(Tap("CanvasCamera/StarterPack/Icon"));
  world.h().Step(2);
  ASSERT_NE(Panel(), nullptr);
  struct Case {
    double left;
    const char* label;
  };
  for (const Case c : {Case{3599, " 59:59"}, Case{3600, " 01:00:00"}, Case{59, " 00:59"}, Case{108000, " 30:00:00"},
                       Case{107999, " 29:59:59"}, Case{kL80, " 72:00:00"}}) {
    SCOPED_TRACE(c.label);
    world.h().clock().Set(world.h().clock().UtcNow().AddSeconds(start + kL80 - c.left - Now()));
    world.h().Advance(1.1);
    EXPECT_EQ(TextOf("CanvasCamera/StarterPack/Icon/Countdown"), c.label);
    EXPECT_EQ(TextOf("CanvasCamera/StarterPackPanel80/Window/Countdown"), c.label);
  }
  // Past the end both keep their last text; the icon stays until it is recomputed.
  world.h().clock().Set(world.h().clock().UtcNow().AddSeconds(start + kL80 + 10 - Now()));
  world.h().Advance(1.1);
  EXPECT_EQ(TextOf("CanvasCamera/StarterPack/Icon/Countdown"), " 72:00:00");
  EXPECT_TRUE(Shown("CanvasCamera/StarterPack/Icon"));
}

TEST_F(StarterPackTest, ATapWithinHalfASecondOfTheLastOpeningIsIgnored) {
  Win(6);
  Prefs::SetFloat("starter_pack", static_cast<float>(Now()));
  OpenWithOffers();
  world.h().Advance(1);
  ASSERT_TRUE(Tap("CanvasCamera/StarterPack/Icon"));
  world.h().Advance(0.4);
  starter->OnClickOpenPanel();
  world.h().Step();
  EXPECT_EQ(Count<StarterPackPanelController>(), 1);
  world.h().Advance(0.2);
  starter->OnClickOpenPanel();
  world.h().Step();
  EXPECT_EQ(Count<StarterPackPanelController>(), 2);
}

TEST_F(StarterPackTest, APurchaseGrantsInOrderHidesTheIconForGoodAndEndsTheChain) {
  FirstWinOf16();
  hub().SetRuby(10);
  const std::vector<int> items = hub().GetAllItemIds();
  std::vector<int> before;
  for (int id : items) before.push_back(hub().GetItemQuantity(id));
  ASSERT_TRUE(Tap("CanvasCamera/StarterPackPanel80/Window/BuyButton"));
  world.h().Step(3);
  EXPECT_EQ(store->purchasesAsked(), 1);
  EXPECT_EQ(Prefs::GetInt("has_buy_starter_pack"), 1);
  EXPECT_EQ(hub().Ruby(), 210);
  for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(hub().GetItemQuantity(items[k]), before[k] + 2) << items[k];
  EXPECT_TRUE(hub().IsUnlimitedEnergy());
  EXPECT_EQ(hub().GetUnlimitedEnergyTime(), 30 * 60);
  EXPECT_FALSE(Shown("CanvasCamera/StarterPack/Icon"));
  // Three props per item id fly from the controller.
  int props = 0;
  for (engine::Image* image : engine::Object::FindObjectsOfType<engine::Image>())
    if (image->gameObject()->name() == "ItemProp" && image->gameObject()->activeSelf()) ++props;
  EXPECT_EQ(props, 3 * static_cast<int>(items.size()));
  // The earn-ruby event comes before the purchase event, which is the last.
  const std::vector<std::string> names = EventNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.back(), "starter_pack:buy_sucess");
  EXPECT_EQ(StarterEvents(), (std::vector<std::string>{"starter_pack:open", "starter_pack:buy_sucess"}));
  EXPECT_EQ(names[names.size() - 2].find("earn_virtual_currency"), 0u);
  world.h().Advance(1);
  EXPECT_NE(world.SavedText().find("\"ruby\":210"), std::string::npos);
  // The panel has closed; the chain after the level did not go on.
  EXPECT_EQ(Count<StarterPackPanelController>(), 0);
  EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 0);
  // Recomputed later, it stays hidden.
  starter->ShowIcon();
  EXPECT_FALSE(Shown("CanvasCamera/StarterPack/Icon"));
}

TEST_F(StarterPackTest, ClosingWithoutAPassedLevelOnlyRecomputesTheIcon) {
  Win(6);
  Prefs::SetFloat("starter_pack", static_cast<float>(Now() - kL80 - 64));
  OpenWithOffers();
  world.h().Advance(1);
  EXPECT_EQ(TextOf("CanvasCamera/StarterPack/Icon/SaleTag"), "90%\noff");
  ASSERT_TRUE(Tap("CanvasCamera/StarterPack/Icon"));
  world.h().Step(2);
  // A non-payer past the 80% stage gets the 90% panel, its countdown from L80 + L90.
  ASSERT_TRUE(Shown("CanvasCamera/StarterPackPanel90"));
  EXPECT_EQ(Panel()->packLifeTime, kL80 + kL90);
  Prefs::SetInt("has_buy_starter_pack", 1);  // as if bought elsewhere: the recompute hides the icon
  ASSERT_TRUE(Tap("CanvasCamera/StarterPackPanel90/Window/CloseButton"));
  world.h().Advance(0.5);
  EXPECT_EQ(Count<StarterPackPanelController>(), 0);
  EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 0);
  EXPECT_FALSE(Shown("CanvasCamera/StarterPack/Icon"));
  EXPECT_EQ(LogCount("DisplayMenuPanel without a passed level"), 0);
}

}  // namespace
}  // namespace offerstest
