// The flash sale after a won level: the booster it offers, the set and tier
// of its panel, the rest after an offer, a purchase through the store.
#include <gtest/gtest.h>

#include "OffersFixture.h"

namespace offerstest {
namespace {

constexpr const char* kItems = R"({"items":[
  {"id":100000,"itemName":"Anti Overcook","unlock":"1_1","cost":20},
  {"id":110000,"itemName":"Double Coin","unlock":"1_1","cost":30},
  {"id":120000,"itemName":"Instant Cook","unlock":"1_1","cost":40},
  {"id":130000,"itemName":"Auto Serve","unlock":"1_1","cost":50},
  {"id":100200,"itemName":"Extra Seconds","unlock":"1_1","cost":20},
  {"id":100300,"itemName":"Second Chance","unlock":"1_1","cost":20}]})";

class FlashSaleTest : public OffersTest {
 public:
  FlashSaleTest() {
    world.WriteAsset("item_config", kItems);
    hub().LoadLocalData();
    hub().SetLevelState(2, 5, 1);
    // Too many of these to be picked among every item.
    Stock({{100200, 99}, {100300, 99}});
  }
  // Counts of the four boosters.
  void Stock(std::vector<std::pair<int, int>> counts) {
    for (auto [id, count] : counts) hub().AddItem(id, count - hub().GetItemQuantity(id));
  }
  // Back in the menu from 1-10 with this played-level record, past the chain's waits.
  void BackFrom(PlayedLevelData played) {
    LevelResult result = datatest::HandedWin(levels().GetLevelData(1, 10), 10);
    result.played = std::move(played);
    levels().RecordResult(result);
    OpenWithOffers();
    world.h().Advance(2.6);
  }
  // The flash-sale panel open, by its template's name; "" for none.
  std::string OpenPanel() const {
    const auto panels = engine::Object::FindObjectsOfType<FlashSalePanelController>();
    return panels.size() == 1 ? panels.front()->gameObject()->name() : panels.empty() ? "" : "several";
  }
};

TEST_F(FlashSaleTest, TheBoosterAndTheSpendRankChooseThePanel) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stock;
    PlayedLevelData played;
    int rank;
    const char* panel;
  };
  const std::vector<Case> cases = {
      // The last candidate whose count does not exceed the first's: 120000, not the smallest.
      {"used (3, 1, 2)", {{100000, 3}, {110000, 1}, {120000, 2}}, {1, 10, 1, 0, {100000, 110000, 120000}}, 0,
       "FlashSalePanel7"},
      {"used (3, 5)", {{100000, 3}, {110000, 5}}, {1, 10, 1, 0, {100000, 110000}}, 0, "FlashSalePanel1"},
      {"double coin", {{110000, 4}}, {1, 10, 1, 0, {110000}}, 0, "FlashSalePanel4"},
      {"none used: every item", {{100000, 2}, {110000, 5}, {120000, 9}, {130000, 1}}, {1, 10, 1, 0, {}}, 0,
       "FlashSalePanel10"},
      {"a loss names second chance", {{100000, 0}}, {1, 10, 0, 100300, {100000}}, 0, "FlashSalePanel7"},
      {"a loss with no reason: every item", {{100000, 1}, {110000, 1}, {120000, 1}, {130000, 1}}, {1, 10, 0, 0, {}},
       0, "FlashSalePanel10"},
      {"rank 1", {{110000, 4}}, {1, 10, 1, 0, {110000}}, 1, "FlashSalePanel4"},
      {"rank 2", {{110000, 4}}, {1, 10, 1, 0, {110000}}, 2, "FlashSalePanel5"},
      {"rank 5", {{110000, 4}}, {1, 10, 1, 0, {110000}}, 5, "FlashSalePanel6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteKey("FLASH_SALE");
    Prefs::DeleteKey("fs_waittime");
    Stock(c.stock);
    hub().SetRank(c.rank);
    BackFrom(c.played);
    EXPECT_EQ(OpenPanel(), c.panel);
    EXPECT_EQ(Prefs::GetFloat("FLASH_SALE"), static_cast<float>(Now()));
    EXPECT_EQ(menu->tabIndex, 5);
    EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 0);
    CloseMenu();
    engine::Log::ClearLines();
  }
}

TEST_F(FlashSaleTest, ClosingUnboughtRestsTwoDaysFromTheOpening) {
  const float opened = static_cast<float>(Now());
  BackFrom({1, 10, 1, 0, {100000}});
  ASSERT_EQ(OpenPanel(), "FlashSalePanel1");
  const std::string panel = "CanvasCamera/FlashSalePanel1";
  // An open panel leaves the last wait in force.
  EXPECT_FALSE(Prefs::HasKey("fs_waittime"));
  ASSERT_TRUE(Tap(panel + "/Window/CloseButton"));
  world.h().Advance(0.3);
  EXPECT_EQ(OpenPanel(), "");
  EXPECT_EQ(Prefs::GetFloat("fs_waittime"), 172800);
  struct Case {
    double after;
    const char* panel;
  };
  for (const Case c : {Case{172800 - 64, ""}, Case{172800, ""}, Case{172800 + 64, "FlashSalePanel1"}}) {
    SCOPED_TRACE(c.after);
    CloseMenu();
    world.h().clock().Set(world.h().clock().UtcNow().AddSeconds(opened + c.after - Now()));
    BackFrom({1, 10, 1, 0, {100000}});
    EXPECT_EQ(OpenPanel(), c.panel);
    // Without the sale the chain goes on to the level map.
    EXPECT_EQ(menutest::MenuTest::DetailOpenings(), *c.panel ? 0 : 1);
    engine::Log::ClearLines();
  }
}

TEST_F(FlashSaleTest, APurchaseGrantsRaisesTodaysTotalAndRestsOneDay) {
  hub().SetRank(2);
  hub().GetGameData().IapDaily = 0;
  Stock({{110000, 1}, {100200, 0}});
  hub().SetRuby(0);
  BackFrom({1, 10, 1, 0, {110000}});
  ASSERT_EQ(OpenPanel(), "FlashSalePanel5");
  ASSERT_TRUE(Tap("CanvasCamera/FlashSalePanel5/Window/BuyButton"));
  world.h().Step(3);
  EXPECT_EQ(Prefs::GetInt(kProduct() + "flashsale5"), 1);
  EXPECT_EQ(hub().Ruby(), 40);
  EXPECT_EQ(hub().GetItemQuantity(100200), 6);
  EXPECT_FLOAT_EQ(hub().GetGameData().IapDaily, 2.99f);
  world.h().Advance(0.5);
  EXPECT_EQ(OpenPanel(), "");
  EXPECT_EQ(Prefs::GetFloat("fs_waittime"), 86400);
  EXPECT_NE(world.SavedText().find("\"ruby\":40"), std::string::npos);
}

TEST_F(FlashSaleTest, NoBoosterToOfferOpensNothingAndWritesNothing) {
  world.WriteAsset("item_config", R"({"items":[]})");
  hub().LoadLocalData();
  hub().SetLevelState(2, 5, 1);
  BackFrom({1, 10, 1, 0, {}});
  EXPECT_EQ(OpenPanel(), "");
  EXPECT_EQ(Prefs::GetFloat("FLASH_SALE", -1), -1);
  EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 1);
  // A set without the tier's panel: no sale, nothing written, logged, and the chain goes on.
  CloseMenu();
  engine::Log::ClearLines();
  world.WriteAsset("item_config", kItems);
  hub().LoadLocalData();
  hub().SetLevelState(2, 5, 1);
  hub().SetRank(2);
  LevelResult lost = datatest::HandedWin(levels().GetLevelData(1, 10), 10);
  lost.played = {1, 10, 0, 100300, {}};  // second chance after a loss: set 3, tier 1
  levels().RecordResult(lost);
  OpenWithOffers();
  flash->FS_03.resize(1);
  world.h().Advance(2.6);
  EXPECT_EQ(OpenPanel(), "");
  EXPECT_EQ(Prefs::GetFloat("FLASH_SALE", -1), -1);
  EXPECT_EQ(LogCount("Flash sale: no panel for booster 100300 tier 1"), 1);
  EXPECT_EQ(menutest::MenuTest::DetailOpenings(), 1);
  hub().SetRank(0);

  // Nor before 2-5 is won.
  CloseMenu();
  world.WriteAsset("item_config", kItems);
  hub().LoadLocalData();
  hub().SetLevelState(2, 5, 0);
  BackFrom({1, 10, 1, 0, {}});
  EXPECT_EQ(OpenPanel(), "");
}

}  // namespace
}  // namespace offerstest
