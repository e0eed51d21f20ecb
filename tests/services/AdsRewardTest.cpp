/*
 * Plays the daily reward panel through its interface: a test opens the panel, taps the watch
 * button, lets the scripted video end and claims the reward from the shared popup. The Ladder20
 * fixture builds the canvas from the shipped templates and loads a ladder whose payments identify
 * their cells. Two times matter throughout: the device clock drives the cooldown and the change of
 * day, while h().Advance runs the frames in which videos, grants and closing take place. Progress
 * is checked through the ticks, the bar, the stored preferences and the gold.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menu/FreeRubyVideoRewards.h"
#include "services/AdsFixture.h"
#include "services/AdsRewardController.h"
#include "shop/ShopVideoController.h"
#include "support/Taps.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

namespace adstest {
namespace {

using engine::Object;
using engine::testing::PressBack;
using engine::testing::TapObject;

// Reads a template from the source assets, so the tests tap the same object paths the game ships.
// A missing file gives an empty string.
std::string ShippedAsset(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ladder entry n pays n + 1 gold, so a grant tells which cell it was.
std::string Ladder(int entries, const std::string& extra = "") {
  std::string text = R"({"AdsReward":[)";
  for (int i = 0; i < entries; ++i)
    text += std::string(i ? "," : "") + R"({"ItemID":100400,"Quantity":)" + std::to_string(i + 1) + "}";
  return text + extra + "]}";
}

const std::string kPanel = "Canvas/AdsRewardPanel";
const std::string kWindow = kPanel + "/Popup/Window/";
const std::string kPopup = "Canvas/RewardPanel/Popup/Window/";

// The main menu's canvas with the shared reward popup and the free-ruby button,
// a 20-entry ladder and a five-minute cooldown between the panel's videos.
class Ladder20 : public AdsTest {
 protected:
  // A quota of 99 keeps the daily limit out of the way, since one test watches 21 videos. The
  // cooldowns differ, 300 s against 120 s, so a test can tell which placement started one.
  Ladder20() : AdsTest({{"ads_reward_daily", 99, 300}, {"menuRewardRuby", 99, 120}}) {
    for (const char* name : {"RewardPanel", "RewardItem", "RewardFlyIcon", "AdsRewardPanel"})
      world.WriteAsset(std::string("Templates/") + name, ShippedAsset(std::string("Templates/") + name));
    UseLadder(Ladder(20));
    // Rewarded videos are not offered until level 1-3 is won.
    hub().SetLevelState(1, 3, 1);
    // This object was created by AdsServices together with the advertisement controllers.
    Object* root = Object::FindByPath("Ads");
    root->AddComponent<UIController>();
    canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    Object::Instantiate(engine::Templates::Get("RewardPanel"), canvas);
    Object* badge = Object::Create("Badge", canvas);
    Object* button = Object::Create("FreeRuby", canvas);
    button->AddComponent<FreeRubyVideoRewards>()->notification = badge;
    h().Step();
  }

  // Writing the asset is not enough by itself; the hub has to load it again before a panel can
  // show the new ladder.
  void UseLadder(const std::string& text) {
    world.WriteAsset("ads_reward_data", text);
    hub().LoadAdsRewardData();
  }
  // Creates a new panel at each call. The previous one must be gone first, because the helpers
  // find their objects by path and would not tell two panels apart.
  AdsRewardController* Open() {
    Object* panel = Object::Instantiate(engine::Templates::Get("AdsRewardPanel"), canvas);
    h().Step(2);
    return panel->GetComponent<AdsRewardController>();
  }
  // False both for an object that does not exist and for one that is hidden, so a test that needs
  // to know the panel is destroyed compares FindByPath with nullptr.
  bool Shown(const std::string& path) const {
    Object* o = Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::string Cell(int i, const std::string& part) const {
    return kWindow + "Cells/Cell" + std::to_string(i) + "/" + part;
  }
  std::vector<bool> Ticks() const {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i) out.push_back(Shown(Cell(i, "Tick")));
    return out;
  }
  std::string Quantity(int i) const {
    Object* o = Object::FindByPath(Cell(i, "Quantity"));
    return o ? o->GetComponent<engine::Text>()->text : "";
  }
  float BarWidth() const {
    return Object::FindByPath(kWindow + "ProgressBack/Progress")->GetComponent<engine::RectTransform>()->sizeDelta.x;
  }
  // Needs an open panel, as does BarWidth: neither checks the lookup for null.
  bool WatchInteractable() const {
    return Object::FindByPath(kWindow + "WatchButton")->GetComponent<engine::Button>()->interactable;
  }
  // Watches the panel's video to its end and takes the reward from the popup;
  // returns the gold it paid.
  int WatchAndClaim() {
    const int gold = hub().Gold();
    EXPECT_TRUE(TapObject(kWindow + "WatchButton"));
    // One second covers the video, the grant and the closing of the panel, including a reward
    // reported 0.4 s late.
    h().Advance(1);
    EXPECT_FALSE(Shown(kPanel)) << "the panel closes with the grant";
    EXPECT_TRUE(TapObject(kPopup + "ClaimButton"));
    h().Advance(0.3);
    return hub().Gold() - gold;
  }
  // Lets the cooldown pass on the device clock.
  void PassCooldown() { h().clock().Advance(301); }

  Object* canvas = nullptr;
};

TEST_F(Ladder20, EachVideoGrantsTheNextCellAndFivePagesTurnOverAfterTheFourth) {
  std::vector<int> paid;
  std::vector<std::vector<bool>> ticksAtOpening;
  std::vector<std::string> firstCell;
  // The 20 entries make four pages of five, and the last round is there to show the ladder
  // starting over. The 21 cooldowns add up to 6321 s, under two hours, so the 18-hour reset of the
  // watch count stays out of reach.
  for (int video = 0; video < 21; ++video) {
    Open();
    ticksAtOpening.push_back(Ticks());
    firstCell.push_back(Quantity(0));
    paid.push_back(WatchAndClaim());
    PassCooldown();
  }
  std::vector<int> expectedPaid;
  for (int i = 0; i < 20; ++i) expectedPaid.push_back(i + 1);
  expectedPaid.push_back(1);  // page 0 again
  EXPECT_EQ(paid, expectedPaid);
  EXPECT_EQ(ticksAtOpening[0], std::vector<bool>(5, false));
  EXPECT_EQ(ticksAtOpening[3], (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(ticksAtOpening[5], std::vector<bool>(5, false)) << "a new page starts with no ticks";
  // Video 5 opens the second page, whose first cell is ladder entry 5 and pays 6.
  EXPECT_EQ(firstCell[5], "6");
  EXPECT_EQ(firstCell[20], "1");
  EXPECT_EQ(engine::Prefs::GetInt("ads_reward_progress"), 4) << "page 4 stays stored until page 0 is done";
  EXPECT_EQ(ads().WatchedCount("ads_reward_daily"), 21);
}

TEST_F(Ladder20, AGrantStartsTheSharedCooldownAndTheShopButtonsOwn) {
  Object* shop = Object::Create("ShopVideo", canvas);
  shop->AddComponent<ShopVideoController>();
  Open();
  EXPECT_FLOAT_EQ(BarWidth(), 0);
  WatchAndClaim();
  // The grant concerns the panel, whose own placement would give 300 s.
  EXPECT_EQ(hub().VideoRewardDuration(), 120) << "the shop button restarts it with its own placement";
  EXPECT_EQ(hub().VideoRewardTimeStamp(), DataController::NowStamp());
  Open();
  // One granted cell fills the first part of the bar.
  EXPECT_FLOAT_EQ(BarWidth(), 216);
  EXPECT_FALSE(WatchInteractable());
  EXPECT_TRUE(Shown(kWindow + "TimeLeft"));
  EXPECT_EQ(Object::FindByPath(kWindow + "TimeLeft/Text")->GetComponent<engine::Text>()->text, "00:02:00");
  const int shows = mediation().showsRequested(AdFormat::Rewarded);
  ASSERT_TRUE(TapObject(kWindow + "WatchButton"));
  // Called directly to get past the disabled button: the controller has to refuse by itself while
  // the cooldown runs.
  Object::FindByPath("Canvas/AdsRewardPanel")->GetComponent<AdsRewardController>()->OnClickClaim();
  EXPECT_EQ(mediation().showsRequested(AdFormat::Rewarded), shows) << "nothing while a cooldown runs";

  // Ten seconds open take ten seconds off; the button wakes at the first step after the end.
  for (int i = 0; i < 10; ++i) {
    h().clock().Advance(1);
    h().Advance(1);
  }
  EXPECT_EQ(hub().VideoRewardDuration(), 110);
  // The clock jumps 109 s while the game runs for one, so the remaining 110 - 109 = 1 s shows that
  // the cooldown follows the clock and not the frames.
  h().clock().Advance(109);
  h().Advance(1);
  EXPECT_EQ(hub().VideoRewardDuration(), 1);
  EXPECT_FALSE(WatchInteractable());
  h().clock().Advance(1);
  h().Advance(1);
  EXPECT_TRUE(WatchInteractable());
  EXPECT_FALSE(Shown(kWindow + "TimeLeft"));
  EXPECT_TRUE(Shown("Canvas/Badge")) << "the menu's badge follows the same cooldown";
}

TEST_F(Ladder20, ANewDayStartsAgainButTheSameDayAYearLaterDoesNot) {
  Open();
  WatchAndClaim();
  PassCooldown();
  // Lands on the same day of the year as the grant, so the first tick is still there. One more
  // day, further down, clears it.
  h().clock().Advance(366 * 86400.0);  // 2024 is a leap year: 1 January 2025
  Open();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false, false}));
  Object::FindByPath(kPanel)->GetComponent<AdsRewardController>()->OnClose();
  // Gives the closing time to finish, so that the next Open finds no older panel at the same path.
  h().Advance(0.5);
  h().clock().Advance(86400);
  Open();
  EXPECT_EQ(Ticks(), std::vector<bool>(5, false));
  EXPECT_FLOAT_EQ(BarWidth(), 0);
}

TEST_F(Ladder20, TheBackKeyLeavesThePanelItsCloseButtonCloses) {
  Open();
  PressBack();
  // The same half second is enough for the close button below to remove the panel, so a panel
  // still shown here was not merely slow to close.
  h().Advance(0.5);
  EXPECT_TRUE(Shown(kPanel));
  ASSERT_TRUE(TapObject(kWindow + "CloseButton"));
  h().Advance(0.5);
  EXPECT_EQ(Object::FindByPath(kPanel), nullptr);
}

TEST_F(Ladder20, AVideoClosedWithoutRewardChangesNothing) {
  Open();
  mediation().QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenOnly);
  ASSERT_TRUE(TapObject(kWindow + "WatchButton"));
  // Longer than a normal grant takes, so a reward given by mistake would show up in the checks.
  h().Advance(1.5);
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_EQ(hub().VideoRewardDuration(), 0);
  EXPECT_EQ(engine::Prefs::GetInt("received_ads_progress"), 0);
  EXPECT_EQ(ads().WatchedCount("ads_reward_daily"), 0);
}

TEST_F(Ladder20, ARewardReportedAfterTheCloseIsStillGranted) {
  Open();
  mediation().QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenThenReward);
  // Still within the one second WatchAndClaim waits after the tap. The result of 1 is the gold of
  // the first cell.
  mediation().lateRewardSeconds = 0.4;
  EXPECT_EQ(WatchAndClaim(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("received_ads_progress"), 1);
}

TEST_F(Ladder20, ARewardIsGrantedEvenWhenThePanelGoesBeforeTheGrantRuns) {
  Open();
  engine::Time::SetTimeScale(0);  // the grant waits in game time, the closing in real time
  ASSERT_TRUE(TapObject(kWindow + "WatchButton"));
  h().Advance(0.6);
  EXPECT_EQ(Object::FindByPath(kPanel), nullptr);
  // Game time is still frozen here, so a popup that can be tapped means the grant did not depend
  // on its game-time wait once the panel had gone.
  ASSERT_TRUE(TapObject(kPopup + "ClaimButton"));
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(hub().Gold(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("received_ads_progress"), 1);
}

TEST_F(Ladder20, UnknownItemsPayAHundredGoldAndAShortListHidesItsEmptyCells) {
  UseLadder(R"({"AdsReward":[{"ItemID":4242,"Quantity":7},{"ItemID":101000,"Quantity":2}]})");
  Open();
  EXPECT_TRUE(Shown(kWindow + "Cells/Cell1"));
  EXPECT_FALSE(Shown(kWindow + "Cells/Cell2")) << "no entry, no cell";
  EXPECT_EQ(Quantity(0), "7");
  // The cell shows the listed quantity 7, but the unknown item is replaced by 100 gold.
  EXPECT_EQ(WatchAndClaim(), 100);
  PassCooldown();
  Open();
  WatchAndClaim();
  EXPECT_EQ(hub().GetItemQuantity(101000), 2);
  PassCooldown();
  Open();
  const int gold = hub().Gold();
  // Tapped directly instead of through WatchAndClaim, which expects a popup to claim from. With
  // two entries used up, the third video points at cell 2, which has none.
  ASSERT_TRUE(TapObject(kWindow + "WatchButton"));
  h().Advance(0.6);
  EXPECT_EQ(hub().Gold(), gold);
  EXPECT_TRUE(engine::Log::Contains("no reward entry for cell 2"));
}

}  // namespace
}  // namespace adstest
