/*
 * Opens the reward popup with given amounts, closes it by button, video or back key, and checks
 * what reached the player record, the save, the analytics and the panel stack. The main fixture
 * builds the services first, then a canvas with the popup, and counts how often the popup reports
 * that it closed. A derived fixture opens the gate that lets a video double the reward. Tests
 * usually open, claim and then advance time, because granting and hiding happen at different
 * moments. A last test flies a single icon without the popup.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/AudioController.h"
#include "data/DataFixture.h"
#include "data/ItemType.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "features/EnergyController.h"
#include "menu/MainMenuController.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "services/AdsFixture.h"
#include "support/Taps.h"
#include "ui/FlyingIcon.h"
#include "ui/RewardPanelController.h"
#include "ui/SimplePanel.h"
#include "ui/UIController.h"
#include "engine/SourceAssets.h"

using engine::Object;
using engine::testing::PressBack;
using engine::testing::TapObject;

namespace {

// Reads a template from the source assets by its path without the extension. A file that cannot be
// opened yields an empty string.
std::string ShippedAsset(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Common prefix of the popup's buttons and rows; it ends in a slash so that a child name can be
// appended directly.
const std::string kWindow = "Canvas/RewardPanel/Popup/Window/";

// The main menu's popup as shipped, on a canvas, over a loaded player record,
// with the run-long panel stack, sound and advertisements.
class RewardPopup : public ::testing::Test {
 protected:
  // The order matters: the templates must be written before one is instantiated, and the recording
  // analytics and the player record are in place before the services and the popup that use them.
  RewardPopup() {
    for (const char* name : {"RewardPanel", "RewardItem", "RewardFlyIcon"})
      world.WriteAsset(std::string("Templates/") + name, ShippedAsset(std::string("Templates/") + name));
    platform::Services::SetAnalytics(analytics);
    hub().LoadLocalData();
    Object* services = Object::Create("Services");
    stack = services->AddComponent<UIController>();
    services->AddComponent<APIController>();
    sfx = Object::Create("Sfx", services)->AddComponent<engine::AudioSource>();
    // Keeps the source from playing by itself, so the calls it records come from the popup.
    sfx->playOnAwake = false;
    services->AddComponent<AudioController>()->sfxSource = sfx;
    adsRun = std::make_unique<adstest::AdsServices>(
        world.h(), std::vector<AdsSetting>{{"x2Daily", 5, 0}, {"default", 5, 0}}, analytics);
    ads = adsRun->ads;

    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    popup = Object::Instantiate(engine::Templates::Get("RewardPanel"), canvas)->GetComponent<RewardPanelController>();
    shop = Object::Create("ShopButton", canvas);
    shop->SetPosition({4, -3, 0});
    // Points the popup at this button as the place where item icons fly to.
    popup->shopIcon = shop;
    world.h().Advance(0.2);
  }
  // The analytics were registered globally, so they are reset here to keep them from leaking into
  // the next test.
  ~RewardPopup() override { platform::Services::Reset(); }

  DataController& hub() { return world.hub(); }
  // Opens the popup and runs one frame. The callback adds to a counter that is not reset between
  // openings, so a test that opens twice sees the sum.
  void Open(int gold, int ruby, int energy, std::vector<int> ids, std::vector<int> amounts, bool canDouble = false,
            const std::string& adsName = "") {
    popup->Init(gold, ruby, energy, ids, amounts, canDouble, adsName, [this] { ++closed; });
    world.h().Step();
  }
  // True only if the object exists and its parents are active too, so a button inside a hidden
  // popup counts as not shown.
  bool Shown(const std::string& path) const {
    Object* o = Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  bool PopupShown() const { return Shown("Canvas/RewardPanel/Popup"); }
  // A missing row counts as 0 cells, the same as an empty one.
  size_t Cells(const std::string& row) const {
    Object* o = Object::FindByPath(kWindow + row);
    return o ? o->childCount() : 0;
  }
  std::vector<platform::RecordedEvent> Events(const std::string& name) const {
    std::vector<platform::RecordedEvent> out;
    for (const auto& e : analytics->events())
      if (e.name == name) out.push_back(e);
    return out;
  }
  int Flying() const { return static_cast<int>(Object::FindObjectsOfType<FlyingIcon>().size()); }
  // Parses the text that was saved rather than reading the live record, so it shows what would
  // survive a restart.
  engine::Json Saved() const { return engine::ParseJson(world.SavedText()); }

  datatest::DataWorld world;
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
  UIController* stack = nullptr;
  std::unique_ptr<adstest::AdsServices> adsRun;
  AdsController* ads = nullptr;
  engine::AudioSource* sfx = nullptr;
  RewardPanelController* popup = nullptr;
  Object* shop = nullptr;
  int closed = 0;
};

using platform::AnalyticsParam;
using platform::RecordedEvent;

// The event expected for a granted currency. Energy and items are granted without one: a reward of
// gold, ruby, energy and two items leads to two events.
RecordedEvent Earned(const char* currency, int amount) {
  return {"earn_virtual_currency",
          {AnalyticsParam{"virtual_currency_name", std::string(currency)}, AnalyticsParam{"value", int64_t{amount}},
           AnalyticsParam{"item_name", std::string("reward")}}};
}

TEST_F(RewardPopup, ClaimGrantsEveryKindOnceSavesAndReports) {
  hub().SetGold(50);
  Open(100, 5, 30, {Pudding, IceCream}, {2, 0});
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(sfx->calls(), (std::vector<std::string>{"PlayOneShot(popup_open)"}));
  EXPECT_EQ(stack->GetCurrentUi(), popup);
  EXPECT_TRUE(Shown(kWindow + "ClaimButton"));
  EXPECT_FALSE(Shown(kWindow + "VideoButton"));

  ASSERT_TRUE(TapObject(kWindow + "ClaimButton"));
  EXPECT_EQ(closed, 1) << "the caller hears at once, not after the hide";
  // A second claim and a back key press after the tap must grant nothing more: gold goes from 50
  // to 150, not 250, and the callback count stays at 1.
  popup->OnClickClaim();
  PressBack();
  EXPECT_EQ(hub().Gold(), 150);
  EXPECT_EQ(hub().Ruby(), 5);
  // Energy is stored at sixty times the given amount, so 30 becomes 1800.
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 30 * 60);
  EXPECT_EQ(hub().GetItemQuantity(Pudding), 2);
  EXPECT_EQ(analytics->events(), (std::vector<RecordedEvent>{Earned("gold", 100), Earned("ruby", 5)}));
  EXPECT_TRUE(engine::Log::Contains("reward:100"));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(stack->StackLenght(), 0);

  // The popup left the stack at once, but it hides and drops its cells after a delay.
  world.h().Advance(0.3);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Cells("TopRow") + Cells("BottomRow"), 0u);
  const engine::Json saved = Saved();
  EXPECT_EQ(saved["gold"], 150);
  EXPECT_EQ(saved["ruby"], 5);
  // Stays false if the entry is missing altogether, so the check tells an item stored with
  // quantity 0 from one that was not stored.
  bool iceCreamEntry = false;
  for (const auto& item : saved["itemStates"])
    if (item["id"] == IceCream) iceCreamEntry = item["quantity"] == 0;
  EXPECT_TRUE(iceCreamEntry) << "an amount of 0 is still added";
}

TEST_F(RewardPopup, AnEmptyRewardOnlySavesAndCloses) {
  const int gold = hub().Gold();
  Open(0, 0, 0, {}, {});
  EXPECT_EQ(Cells("TopRow"), 0u);
  EXPECT_FALSE(Shown(kWindow + "BottomRow"));
  ASSERT_TRUE(TapObject(kWindow + "ClaimButton"));
  EXPECT_EQ(hub().Gold(), gold);
  EXPECT_TRUE(analytics->events().empty());
  // Even a claim that grants nothing asks for one save.
  EXPECT_EQ(hub().PendingSaveCount(), 1u);
  world.h().Advance(0.3);
  EXPECT_FALSE(PopupShown());
}

TEST_F(RewardPopup, FourRewardsOrMoreTakeTwoRows) {
  struct Case {
    int rewards;
    size_t top, bottom;
  };
  // Up to three rewards fill the top row. From four on, the top row takes half, rounded down, and
  // the bottom row the rest: 5 gives 2 and 3, 7 gives 3 and 4.
  for (Case c : {Case{1, 1, 0}, Case{3, 3, 0}, Case{4, 2, 2}, Case{5, 2, 3}, Case{7, 3, 4}}) {
    std::vector<int> ids(static_cast<size_t>(c.rewards), Pudding);
    Open(0, 0, 0, ids, std::vector<int>(ids.size(), 1));
    EXPECT_EQ(Cells("TopRow"), c.top) << c.rewards;
    EXPECT_EQ(Cells("BottomRow"), c.bottom) << c.rewards;
    EXPECT_EQ(Shown(kWindow + "BottomRow"), c.bottom > 0) << c.rewards;
    // Claims before the next case opens the same popup. The following counts are exact, so cells
    // of an earlier opening must not linger: the second case expects 3, not 4.
    popup->OnClickClaim();
    world.h().Step();
  }
}

TEST_F(RewardPopup, CellsShowTheRewardsPictureAndAmount) {
  // Ruby and energy are 0 and get no cell, which leaves gold and the two items. Gold comes first,
  // then the items in the order given.
  Open(250, 0, 0, {SecondChance, 999999}, {3, 1});
  auto cells = Object::FindObjectsOfType<RewardItemController>();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->itemImage->sprite, "RewardGold");
  EXPECT_EQ(cells[0]->itemQuantityTxt->text, "250");
  EXPECT_EQ(cells[1]->itemImage->sprite, "ItemSecondChance");
  EXPECT_EQ(cells[1]->itemQuantityTxt->text, "3");
  EXPECT_EQ(cells[2]->itemImage->sprite, "RewardGold") << "an unknown item shows the first picture";
}

// The base constructor has already loaded the player record when this one changes the level state.
class DoublingVideo : public RewardPopup {
 protected:
  DoublingVideo() { hub().SetLevelState(1, 3, 1); }  // the video gate is open
};

TEST_F(DoublingVideo, AWatchedVideoDoublesEveryAmountOnce) {
  Open(100, 4, 30, {Pudding}, {3}, true, "x2Daily");
  EXPECT_FALSE(Shown(kWindow + "ClaimButton"));
  EXPECT_TRUE(Shown(kWindow + "Claim1Button"));
  EXPECT_TRUE(Shown(kWindow + "VideoButton"));
  // The offer is reported once on opening, with the source in lower case, while the watched count
  // below is kept under the original spelling.
  EXPECT_EQ(Events("ads_show"),
            (std::vector<RecordedEvent>{{"ads_show", {AnalyticsParam{"source", std::string("x2daily")}}}}));

  ASSERT_TRUE(TapObject(kWindow + "VideoButton"));
  EXPECT_EQ(hub().Gold(), 0) << "the doubling waits a moment";
  // After the wait every amount is granted twice over: 100 gold gives 200, 4 ruby 8, 3 puddings 6,
  // and 30 energy gives 60 times 60.
  world.h().Advance(0.15);
  EXPECT_EQ(hub().Gold(), 200);
  EXPECT_EQ(hub().Ruby(), 8);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 60 * 60);
  EXPECT_EQ(hub().GetItemQuantity(Pudding), 6);
  EXPECT_EQ(ads->WatchedCount("x2Daily"), 1);
  EXPECT_EQ(closed, 1);

  // The reward has already been granted by the video, so neither a claim nor the back key may add
  // to it.
  popup->OnClickClaim();
  PressBack();
  world.h().Advance(0.3);
  EXPECT_EQ(hub().Gold(), 200);
  EXPECT_EQ(Events("ads_show").size(), 1u);
  EXPECT_FALSE(PopupShown());

  // The doubling must not carry over to a new opening: 200 plus 10 is 210, where a leftover factor
  // would give 220.
  Open(10, 0, 0, {}, {});
  popup->OnClickClaim();
  EXPECT_EQ(hub().Gold(), 210) << "the next opening grants single again";
}

TEST_F(DoublingVideo, NoVideoOrAVideoClosedEarlyLeavesThePopupAsItWas) {
  Open(100, 0, 0, {}, {}, true, "default");
  auto& mediation = *adsRun->mediation;
  // With the loaded video expired, the first tap has nothing to show.
  mediation.Expire(adsRun->max->RewardedAdUnitId);
  ASSERT_TRUE(TapObject(kWindow + "VideoButton"));
  adsRun->max->LoadRewardedVideo();
  world.h().Step();
  // The second video is closed without a reward, so the popup must stay open with both buttons and
  // grant nothing.
  mediation.QueueOutcome(platform::AdFormat::Rewarded, platform::ShowOutcome::HiddenOnly);
  ASSERT_TRUE(TapObject(kWindow + "VideoButton"));
  world.h().Step(3);
  // One show for two taps: the first one, without a video, did not ask for any.
  ASSERT_EQ(mediation.showsRequested(platform::AdFormat::Rewarded), 1);
  world.h().Advance(0.3);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Shown(kWindow + "Claim1Button"));
  EXPECT_TRUE(Shown(kWindow + "VideoButton"));
  EXPECT_EQ(hub().Gold(), 0);
  EXPECT_EQ(ads->WatchedCount("default"), 0);

  // The single claim still works after both failed attempts.
  ASSERT_TRUE(TapObject(kWindow + "Claim1Button"));
  EXPECT_EQ(hub().Gold(), 100);
}

TEST_F(RewardPopup, DoublingIsOfferedOnlyPastTheVideoGate) {
  // Doubling is asked for, but the level state has not been raised here, so the plain claim button
  // appears and no offer is reported.
  Open(100, 0, 0, {}, {}, true, "default");
  EXPECT_TRUE(Shown(kWindow + "ClaimButton"));
  EXPECT_FALSE(Shown(kWindow + "Claim1Button"));
  EXPECT_FALSE(Shown(kWindow + "VideoButton"));
  EXPECT_TRUE(Events("ads_show").empty());
}

TEST_F(RewardPopup, BackKeyClaimsSingleAndLeavesThePanelBelow) {
  // Opens the video gate, so doubling is on offer and the back key has to choose the single
  // amount: 100, not 200.
  hub().SetLevelState(1, 3, 1);
  Object* below = Object::Create("Quests");
  auto* quests = below->AddComponent<SimplePanel>();
  quests->OnShow();
  Open(100, 0, 0, {}, {}, true, "default");
  PressBack();
  EXPECT_EQ(hub().Gold(), 100);
  EXPECT_EQ(closed, 1);
  world.h().Advance(0.3);
  EXPECT_FALSE(PopupShown());
  // The press is spent on the popup; the panel under it keeps both its stack entry and its
  // visibility.
  EXPECT_EQ(stack->UiStack(), std::vector<UIView*>{quests});
  EXPECT_TRUE(below->activeSelf());
}

TEST_F(RewardPopup, ItemsFlyToTheShopUpToFive) {
  Open(100, 0, 0, {}, {});
  popup->OnClickClaim();
  EXPECT_EQ(Flying(), 0) << "currencies do not fly";

  const std::vector<int> seven{Pudding, IceCream, Anti_OverCook, DoubleCoin, Instant_Cook, AutoServe, SecondChance};
  // Seven items are granted but no more than five icons take off.
  Open(0, 0, 0, seven, std::vector<int>(7, 1));
  popup->OnClickClaim();
  EXPECT_EQ(Flying(), 5);
  world.h().Advance(0.8);
  EXPECT_EQ(Flying(), 0) << "each landed on the shop button and went";
}

TEST_F(RewardPopup, MissingAmountsCountAsZero) {
  // The single amount goes to the first item. The other two still get a cell but add nothing to
  // the record.
  Open(0, 0, 0, {Pudding, IceCream, DoubleCoin}, {4});
  EXPECT_TRUE(engine::Log::Contains("3 items but 1 amounts"));
  EXPECT_EQ(Cells("TopRow"), 3u);
  popup->OnClickClaim();
  EXPECT_EQ(hub().GetItemQuantity(Pudding), 4);
  EXPECT_EQ(hub().GetItemQuantity(DoubleCoin), 0);
}

// Runs the claim with the menu and the energy widget in the scene; the totals are the same as
// without them, 10 energy giving 600.
TEST_F(RewardPopup, TheMenusCountersAndEnergyWidgetAreToldWhenPresent) {
  auto* menu = Object::Create("MainMenu")->AddComponent<MainMenuController>();
  Object::Create("Energy")->AddComponent<EnergyController>();
  Open(100, 2, 10, {}, {});
  EXPECT_EQ(menu->tabIndex, 5);
  popup->OnClickClaim();
  EXPECT_EQ(hub().Gold(), 100);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 600);
}

TEST_F(RewardPopup, OpeningAgainRightAfterAClaimStaysOpen) {
  Open(100, 0, 0, {}, {});
  popup->OnClickClaim();
  // Reopens the popup while the hide of the first claim is still pending. That hide must be
  // cancelled, or the popup would vanish during the next half second.
  world.h().Advance(0.1);
  Open(0, 3, 0, {}, {});
  world.h().Advance(0.5);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(stack->GetCurrentUi(), popup);
  // The gold cell of the first opening is gone and the ruby cell stands alone.
  EXPECT_EQ(Cells("TopRow"), 1u);
  // The new opening can be claimed although the previous one was already claimed.
  PressBack();
  EXPECT_EQ(hub().Ruby(), 3);
}

TEST_F(RewardPopup, HidePopupClosesWithoutGranting) {
  Open(100, 0, 0, {}, {});
  // Takes the popup off the stack and hides it by the usual delay, but leaves the record
  // untouched, unlike the back key.
  popup->HidePopup();
  world.h().Advance(0.3);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(hub().Gold(), 0);
  EXPECT_EQ(stack->StackLenght(), 0);
}

TEST(FlyingIconFlight, AFastFlightStillLandsOnItsTarget) {
  engine::testing::Harness h;
  Object* icon = Object::Create("Icon");
  auto* flight = icon->AddComponent<FlyingIcon>();
  flight->StartFly({10, 0, 0}, 4);  // more than a frame's worth of curve left at the end
  h.Advance(1);
  // The icon removes itself on landing, so a flight that overshot and never arrived would leave it
  // in the scene.
  EXPECT_EQ(Object::FindByPath("Icon"), nullptr);
}

}  // namespace
