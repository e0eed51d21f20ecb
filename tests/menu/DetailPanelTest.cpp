// The detail panel: its tabs, the level-6-2 pointer gate, closing and the
// free-coin offer that a close may make.
#include <gtest/gtest.h>

#include "LevelMapFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Random.h"
#include "shop/FreeRubyPanelController.h"
#include "menu/UpgradeTabs.h"
#include "tutorials/MenuPointers.h"

namespace menutest {
namespace {

using engine::Prefs;

class DetailPanelTest : public LevelMapTest {
 public:
  // The offer made by the last close, or 0; the popup is taken away.
  int TakeOffer() {
    auto* popup = engine::Object::FindObjectOfType<FreeCoinPanelController>();
    if (!popup) return 0;
    const int amount = popup->rewardGoldAmount;
    engine::Object::Destroy(popup->gameObject());
    world.h().Step();
    return amount;
  }
  void Close() {
    engine::testing::PressBack();
    world.h().Advance(0.3);
  }
  template <class Tab>
  size_t Tabs() const {
    return engine::Object::FindObjectsOfType<Tab>().size();
  }
};

TEST_F(DetailPanelTest, AFreeCoinOfferFollowsACloseWithoutUpgradeAwayFromTheMap) {
  struct Case {
    const char* name;
    int tab;
    std::function<void(DetailPanelTest&)> then;
    bool offer;
  };
  const std::vector<Case> cases = {
      {"station tab", 3, {}, true},
      {"ingredient tab", 2, {}, true},
      {"level map", 1, {}, false},
      {"after an upgrade", 3, [](DetailPanelTest& t) { t.hub().isUpgrade = true; }, false},
      {"3 then 1", 3, [](DetailPanelTest& t) { t.panel()->OnClickLevelSelect(); }, false},
      {"1 then 2", 1, [](DetailPanelTest& t) { t.panel()->OnClickIngredientUpgrade(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub().timeCoinRV = 0;
    hub().timeDelayCoinRV = 0;
    OpenRestaurant(1, c.tab);
    if (c.then) c.then(*this);
    Close();
    EXPECT_FALSE(panel()->isOpened);
    EXPECT_FALSE(panel()->Panel->activeSelf());
    const int amount = TakeOffer();
    if (c.offer) {
      EXPECT_GE(amount, 100);
      EXPECT_LT(amount, 500);
      EXPECT_EQ(menu->tabIndex, 5);
      EXPECT_TRUE(panel()->hasShowFreeCoin);
    } else {
      EXPECT_EQ(amount, 0);
      EXPECT_EQ(menu->tabIndex, 0);
    }
  }
}

TEST_F(DetailPanelTest, OffersAreSpacedByTheRemoteTimeAndDrawnInBands) {
  PlayerClassifyController::Instance()->shopRewardRubyData.time = 60;
  OpenRestaurant(1, 3);
  Close();
  EXPECT_GT(TakeOffer(), 0);
  EXPECT_EQ(hub().timeDelayCoinRV, 60);
  OpenRestaurant(1, 3);
  Close();
  EXPECT_EQ(TakeOffer(), 0);
  world.h().Advance(61);
  OpenRestaurant(1, 3);
  Close();
  EXPECT_GT(TakeOffer(), 0);

  // From a seeded source: every band comes up, the lowest most often.
  PlayerClassifyController::Instance()->shopRewardRubyData.time = 0;
  hub().timeDelayCoinRV = 0;
  engine::Random::Seed(7);
  int bands[5] = {};
  for (int i = 0; i < 200; ++i) {
    OpenRestaurant(1, 3);
    Close();
    const int amount = TakeOffer();
    ASSERT_GE(amount, 100);
    ASSERT_LT(amount, 500);
    ++bands[amount / 100];
  }
  EXPECT_GT(bands[1], bands[2]);
  EXPECT_GT(bands[2], bands[3]);
  EXPECT_GT(bands[1], 110);
  EXPECT_GT(bands[4], 0);
}

TEST_F(DetailPanelTest, ATabChosenAgainReplacesItselfAndTheMapHidesBehindTabs) {
  OpenRestaurant(1, 2);
  EXPECT_EQ(Tabs<IngredientUpgradeController>(), 1u);
  ASSERT_TRUE(engine::testing::TapObject(std::string(kPanel) + "/Panel/Body/Tabs/IngredientTab"));
  EXPECT_EQ(Tabs<IngredientUpgradeController>(), 1u);
  EXPECT_EQ(menu->tabIndex, 2);
  ASSERT_TRUE(engine::testing::TapObject(std::string(kPanel) + "/Panel/Body/Tabs/StationTab"));
  EXPECT_EQ(Tabs<IngredientUpgradeController>(), 0u);
  EXPECT_EQ(Tabs<MachineUpgradeController>(), 1u);
  EXPECT_FALSE(map()->levelSelectPanel->activeSelf());
  // The new tab sits under the body, below the tab buttons and the close button.
  engine::Object* body = engine::Object::FindByPath(std::string(kPanel) + "/Panel/Body");
  EXPECT_NE(body->GetChild(body->childCount() - 3)->GetComponent<MachineUpgradeController>(), nullptr);
  ASSERT_TRUE(engine::testing::TapObject(std::string(kPanel) + "/Panel/Body/Tabs/LevelTab"));
  EXPECT_EQ(Tabs<MachineUpgradeController>(), 0u);
  EXPECT_TRUE(map()->levelSelectPanel->activeSelf());
  EXPECT_EQ(menu->tabIndex, 1);
}

TEST_F(DetailPanelTest, OpeningAgainDuringTheCloseKeepsThePanelOpen) {
  OpenRestaurant(1);
  panel()->OnHide();
  world.h().Advance(0.1);
  panel()->OpenDetailPanel(1);
  world.h().Advance(0.5);
  EXPECT_TRUE(panel()->isOpened);
  EXPECT_TRUE(panel()->Panel->activeSelf());
  EXPECT_EQ(stack->GetCurrentUi(), panel());
  EXPECT_FALSE(map()->activeLvlContainer.empty());
}

TEST_F(DetailPanelTest, TheLevel62PointerShowsOnceOnRestaurantOneAndHoldsTheBackKey) {
  world.WriteAsset("LevelsData/level_1_11", datatest::LevelText(1, 11, 2));
  hub().LoadLocalData();  // definitions are read when the hub loads
  for (bool oldPreference : {false, true}) {
    SCOPED_TRACE(oldPreference);
    hub().GetTutorialData().clear();
    callrecord::Clear();
    stack->SetCanBack(true);
    Prefs::SetInt("level6_2_tut", oldPreference ? 1 : 0);
    WinAll(1, 11, 1);
    hub().SetLevelState(1, 5, 2);
    ASSERT_EQ(hub().GetFocusKeyLevel(1), 11);
    OpenRestaurant(1);
    const auto pointers = engine::Object::FindObjectsOfType<Level6_2TutorialPanel>();
    EXPECT_EQ(pointers.size(), oldPreference ? 0u : 1u);
    EXPECT_EQ(stack->CanBack(), oldPreference);
    EXPECT_EQ(std::count(hub().GetTutorialData().begin(), hub().GetTutorialData().end(), 62), 1);
    engine::testing::PressBack();
    world.h().Advance(0.3);
    EXPECT_EQ(panel()->isOpened, !oldPreference);
    if (panel()->isOpened) panel()->OnHide();
    for (auto* p : pointers) engine::Object::Destroy(p->gameObject());
    world.h().Advance(0.3);
    // Once done, never again.
    callrecord::Clear();
    stack->SetCanBack(true);
    OpenRestaurant(1);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Level6_2TutorialPanel>().empty());
    panel()->OnHide();
    world.h().Advance(0.3);
  }
}

TEST_F(DetailPanelTest, TheCheatButtonIsForTestersAndRaisesTheSelectedLevel) {
  OpenRestaurant(1);
  EXPECT_FALSE(panel()->btnCheat->activeSelf());
  panel()->OnHide();
  world.h().Advance(0.3);
  hub().GetGameData().userID = "tester-account";
  OpenRestaurant(1);
  ASSERT_TRUE(panel()->btnCheat->activeSelf());
  ASSERT_TRUE(engine::testing::TapObject(panel()->btnCheat.get()));
  EXPECT_EQ(hub().GetLevelState(1, 1), 1);
  world.h().Advance(0.2);
  EXPECT_EQ(map()->currentLevelBtn->index, 2);
}

}  // namespace
}  // namespace menutest
