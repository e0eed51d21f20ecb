// The ice-cream truck of the main menu: the globe's trucks and badges, the
// panel opened from a truck, the countdown on real time with a wall clock
// stepped by the test, the claim, the upgrade and the two tutorials, all
// through taps on the shipped panel template.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "../menu/MenuFixture.h"
#include "engine/Json.h"
#include "engine/anim/SkeletonAnimation.h"
#include "features/IceCreamController.h"
#include "menu/RestaurantCollection.h"
#include "platform/Localization.h"
#include "support/Taps.h"
#include "ui/ItemMessagePanel.h"

namespace {

using engine::Object;
using engine::testing::TapObject;

constexpr int kIceCream = IceCreamController::kIceCream;
// Wall-clock seconds the menu's opening takes before the first tap.
constexpr int kOpening = 1;

class IceCreamTruckTest : public menutest::MenuTest {
 public:
  IceCreamTruckTest() {
    for (const char* name : {"IceCreamTruck", "IceCreamClaimTutorial", "IceCreamUpgradeTutorial"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    world.WriteAsset("Localization/en", menutest::Shipped("Localization/en"));
    Localization::Reset();
    // The booster opens after 1-9, as shipped.
    world.WriteAsset("item_config", R"({"items":[{"id":102000,"itemName":"Ice Cream","unlock":"1_10","cost":30}]})");
    hub().LoadLocalData();
  }

  // The menu with the shipped truck panel and a truck, vendor and badge on
  // every zone; the opening and the panel's start have run.
  void OpenMenu(bool unlocked = true) {
    if (unlocked) hub().SetLevelState(1, 9, 1);
    Open();
    Object::Destroy(menu->iceCreamTruck->gameObject());
    truck = Object::Instantiate(engine::Templates::Get("IceCreamTruck"), menu->cameraCanvas.get())
                ->GetComponent<IceCreamController>();
    menu->iceCreamTruck = truck;
    for (auto& zone : menu->restaurantCollections) {
      Object* z = zone->gameObject();
      RestaurantCollection* self = zone.get();
      Object* car = Button("Truck", z, {-700, 300 + 10.0f * zone->zoneID}, [self] { self->OnClickIceCreamCar(); });
      car->SetActive(false);
      zone->iceCreamCar = car->AddComponent<engine::SkeletonGraphic>();
      zone->icecreamHuman = Object::Create("Vendor", car)->AddComponent<engine::SkeletonGraphic>();
      zone->iceCreamNoti = Object::Create("Badge", car);
      zone->iceCreamNoti->SetActive(false);
    }
    Pass(1);
  }
  // Frames of real time with the wall clock moving along.
  void Pass(double seconds) {
    const double frame = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      world.h().clock().Advance(frame);
      world.h().StepDelta(frame);
    }
  }
  // A new run for the next case of a table; the case sets what it reads.
  void Fresh() {
    world.Restart();
    hub().LoadLocalData();
    StartServices();
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
  }
  // A batch waiting `wait` seconds as of `ago` seconds back.
  void Wait(int wait, double ago) {
    hub().SetIceCreamTimeStamp(DataController::NowStamp() - ago);
    hub().SetIceCreamDuration(wait);
  }
  void TapTruck() { ASSERT_TRUE(TapObject(Zone()->iceCreamCar->gameObject())); }
  RestaurantCollection* Zone(int z = 0) const { return menu->restaurantCollections[z].get(); }
  bool Shown(const engine::Ref<Object>& o) const { return o && o->activeInHierarchy(); }
  bool PanelOpen() const { return Shown(truck->IceCreamUpgradePanel); }
  std::string Label(const engine::Ref<engine::Text>& t) const { return t->text; }
  Object* Overlay(const std::string& name) const {
    for (const auto& child : truck->gameObject()->children())
      if (child->name() == name && !child->destroyed()) return child.get();
    return nullptr;
  }
  bool Done(int tutorial) {
    const auto& done = hub().GetTutorialData();
    return std::find(done.begin(), done.end(), tutorial) != done.end();
  }
  int Events(const std::string& name) const {
    return static_cast<int>(std::count_if(analytics->events().begin(), analytics->events().end(),
                                          [&](const platform::RecordedEvent& e) { return e.name == name; }));
  }
  int Stock() { return hub().GetItemQuantity(kIceCream); }
  engine::Json Saved() const { return engine::ParseJson(world.SavedText()); }
  // The tutorials seen: the panel opens without overlays.
  void TutorialsSeen() {
    hub().GetTutorialData().push_back(IceCreamController::kClaimTutorial);
    hub().GetTutorialData().push_back(IceCreamController::kUpgradeTutorial);
  }
  std::string Skin(int z = 0) const { return Zone(z)->iceCreamCar->skeleton().skinName(); }

  IceCreamController* truck = nullptr;
};

TEST_F(IceCreamTruckTest, ANewRecordClaimsThroughTheTutorialAndTheUpgradeHintFollows) {
  OpenMenu();
  // A fresh record: ready at once, but the badge waits for the countdown.
  EXPECT_TRUE(Shown(Zone()->iceCreamCar->gameObject()));
  TapTruck();
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(Shown(truck->BtnClaim));
  EXPECT_TRUE(Shown(Zone()->iceCreamNoti));
  EXPECT_EQ(Overlay("IceCreamClaimTutorial"), nullptr) << "the claim tutorial waits a quarter second";
  Pass(0.3);
  Object* claim = Overlay("IceCreamClaimTutorial");
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(Done(IceCreamController::kClaimTutorial));
  ASSERT_TRUE(TapObject(claim->GetComponentInChildren<engine::Button>()->gameObject()));
  EXPECT_EQ(Stock(), 5);
  EXPECT_EQ(hub().IceCreamDuration(), 14400 - 1) << "the countdown's first tick came at once";
  EXPECT_EQ(Events("tut_icecream_claim"), 1);
  EXPECT_TRUE(Done(IceCreamController::kUpgradeTutorial));
  Pass(0.2);
  int saved = -1;
  const engine::Json record = Saved();
  for (const auto& item : record["itemStates"])
    if (item["id"].get<int>() == kIceCream) saved = item["quantity"].get<int>();
  EXPECT_EQ(saved, 5) << "saved at once";
  EXPECT_FALSE(Shown(Zone()->iceCreamNoti));
  EXPECT_FALSE(Shown(truck->BtnClaim));
  EXPECT_EQ(Label(truck->timeUpgrade), "03:59:59");
  Object* hint = Overlay("IceCreamUpgradeTutorial");
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(TapObject(hint->GetComponentInChildren<engine::Button>()->gameObject()));
  Pass(0.1);
  EXPECT_EQ(Overlay("IceCreamUpgradeTutorial"), nullptr);
  EXPECT_EQ(Events("tut_icecream_upgrade"), 1);
  EXPECT_EQ(Stock(), 5) << "the hint claims nothing";
}

TEST_F(IceCreamTruckTest, TheTutorialsButtonClaimsDuringAWaitAndLeavesTheWait) {
  hub().GetTutorialData().push_back(IceCreamController::kUpgradeTutorial);
  OpenMenu();
  Wait(3600, 0);
  TapTruck();
  Pass(0.3);
  Object* claim = Overlay("IceCreamClaimTutorial");
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(TapObject(claim->GetComponentInChildren<engine::Button>()->gameObject()));
  EXPECT_EQ(Stock(), 5);
  // A tick at the opening and one when the claim restarts the countdown.
  EXPECT_EQ(hub().IceCreamDuration(), 3600 - 2);
  EXPECT_EQ(Overlay("IceCreamUpgradeTutorial"), nullptr) << "the hint was seen";
}

TEST_F(IceCreamTruckTest, AClaimAddsUpToTheStorageOfTheLevel) {
  struct Case {
    const char* name;
    int level, stock;
    bool claimShown;
    const char* time;  // the countdown label before the claim
    int after;
    const char* stockLabel;
  };
  const Case cases[] = {
      {"level 0, empty", 0, 0, true, "", 5, "5/20"},
      {"level 0, 18 of 20", 0, 18, true, "", 20, "20/20"},
      {"level 3, 40 of 50", 3, 40, true, "", 50, "50/50"},
      {"level 0, full", 0, 20, false, "Full", 20, "20/20"},
      {"level 0, past the storage", 0, 25, false, "Full", 25, "25/20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    TutorialsSeen();
    hub().SetIceCreamTimeLevel(c.level);
    hub().AddItem(kIceCream, c.stock - Stock());
    OpenMenu();
    Wait(0, 60);
    TapTruck();
    EXPECT_EQ(Shown(truck->BtnClaim), c.claimShown);
    if (*c.time) EXPECT_EQ(Label(truck->timeUpgrade), c.time);
    EXPECT_TRUE(Shown(truck->iceCreamIcon));
    // A full truck is claimed through its handler: the button is hidden.
    if (c.claimShown) ASSERT_TRUE(TapObject(truck->BtnClaim.get()));
    else truck->OnBtnClaimClick();
    EXPECT_EQ(Stock(), c.after);
    EXPECT_EQ(Label(truck->quatityIceCream), c.stockLabel);
    // The claim starts the level's wait, also when it added nothing.
    EXPECT_EQ(hub().IceCreamDuration(), IceCreamController::ICECREAM_WAITTIME_MILESTONE[c.level] - 1);
    EXPECT_FALSE(Shown(truck->BtnClaim));
    EXPECT_TRUE(Shown(truck->BtnCountDown));
  }
}

TEST_F(IceCreamTruckTest, UpgradesPayRaiseTheTablesAndReskinTheTrucksAfterTheShow) {
  struct Case {
    const char* name;
    int storedLevel, rubies;
    int wait;      // the wait left when the upgrade comes
    double ready;  // seconds since the stamp, for a ready truck
    int levelAfter, rubiesAfter;
    const char* now[3];
    const char* next[3];
    const char* skinAfterShow;
    bool upgradeShown, maxShown;  // before the upgrade
  };
  const Case cases[] = {
      {"level 0 with 150", 0, 150, 0, 0, 1, 0, {"8", "30", "03h45'"}, {"11", "40", "03h30'"}, "2", true, false},
      {"level 0 while waiting", 0, 500, 5000, 0, 1, 350, {"8", "30", "03h45'"}, {"11", "40", "03h30'"}, "2", true,
       false},
      {"ready for longer than the new wait", 0, 150, 0, 20000, 1, 0, {"8", "30", "03h45'"},
       {"11", "40", "03h30'"}, "2", true, false},
      {"level 5 to the top", 5, 400, 0, 0, 6, 0, {"max", "max", "max"}, {"max", "max", "max"}, "7", true, false},
      {"level 0 with 149", 0, 149, 0, 0, 0, 149, {"5", "20", "04h00'"}, {"8", "30", "03h45'"}, "1", true, false},
      {"at the top", 6, 1000, 0, 0, 6, 1000, {"max", "max", "max"}, {"max", "max", "max"}, "7", false, true},
      {"a stored level of 9", 9, 1000, 0, 0, 9, 1000, {"max", "max", "max"}, {"max", "max", "max"}, "7", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    TutorialsSeen();
    hub().SetIceCreamTimeLevel(c.storedLevel);
    hub().SetRuby(c.rubies);
    OpenMenu();
    Wait(c.wait, c.ready);
    TapTruck();
    EXPECT_EQ(Shown(truck->btnUpgrade), c.upgradeShown);
    EXPECT_EQ(Shown(truck->btnMax), c.maxShown);
    if (c.upgradeShown) ASSERT_TRUE(TapObject(truck->btnUpgrade.get()));
    else truck->OnBtnUpgradeClick();  // the hidden button's handler refuses too
    EXPECT_EQ(hub().IceCreamTimeLevel(), c.levelAfter);
    EXPECT_EQ(hub().Ruby(), c.rubiesAfter);
    const bool paid = c.levelAfter != c.storedLevel;
    EXPECT_EQ(EarnEvents("upgrade_icecream"), paid ? 1 : 0);
    const engine::Ref<engine::Text>* now[] = {&truck->crr_claimIce, &truck->crr_storgeIce, &truck->crr_timeupgrade};
    const engine::Ref<engine::Text>* next[] = {&truck->next_claimIce, &truck->next_storgeIce,
                                               &truck->next_timeUpgrade};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Label(*now[i]), c.now[i]) << i;
      EXPECT_EQ(Label(*next[i]), c.next[i]) << i;
    }
    // Short of rubies: the shop opens on its ruby tab.
    EXPECT_EQ(shop->isOpened && shop->tempPanelIndex == 3, !paid && c.upgradeShown);
    if (paid) {
      // The new level's whole wait, run from the last tick: a truck ready
      // for longer than that is ready again.
      const int wait = IceCreamController::ICECREAM_WAITTIME_MILESTONE[c.levelAfter];
      EXPECT_EQ(hub().IceCreamDuration(), c.ready > wait ? 0 : wait - 1);
      EXPECT_EQ(Shown(truck->BtnClaim), c.ready > wait);
      EXPECT_TRUE(Shown(truck->EffectUpgradeIceCream));
      EXPECT_EQ(Skin(), c.storedLevel == 0 ? "1" : "6") << "the globe waits for the show";
      Pass(4.1);
      EXPECT_TRUE(Saved()["IceCreamLevel"] == c.levelAfter);
      EXPECT_FALSE(Shown(truck->EffectUpgradeIceCream));
    }
    EXPECT_EQ(Skin(), c.skinAfterShow);
    const bool top = c.levelAfter >= 6;
    EXPECT_EQ(Shown(truck->btnUpgrade), !top);
    EXPECT_EQ(Shown(truck->btnMax), top);
    const int shownLevel = std::min(c.levelAfter, 6);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Shown(truck->progressBarElement[i]), i <= shownLevel) << i;
      EXPECT_EQ(Shown(truck->progressLevel[i]), i == shownLevel) << i;
    }
  }
}

TEST_F(IceCreamTruckTest, TimeAwayIsTakenOffWhenTheCountdownStartsAndTheBadgeWaitsForIt) {
  struct Case {
    const char* name;
    int wait;
    double ago;  // negative: the clock stands before the stamp
    bool badgeAtStart;
    int waitAtOpening;  // after the first tick
    bool ready;
  };
  const Case cases[] = {
      {"ten hours away from a four-hour wait", 14400, 36000, false, 0, true},
      {"an hour into the wait", 14400, 3600, false, 14400 - 3600 - kOpening - 1, false},
      {"a clock set back", 14400, -3600, false, 14400 - 1, false},
      {"ready before", 0, 100, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    TutorialsSeen();
    Wait(c.wait, c.ago);
    OpenMenu();
    EXPECT_EQ(Shown(Zone()->iceCreamNoti), c.badgeAtStart);
    EXPECT_EQ(hub().IceCreamDuration(), c.wait) << "nothing is counted before the panel opens";
    TapTruck();
    EXPECT_EQ(hub().IceCreamDuration(), c.waitAtOpening);
    EXPECT_EQ(Shown(Zone()->iceCreamNoti), c.ready);
    EXPECT_EQ(Shown(truck->BtnClaim), c.ready);
    EXPECT_EQ(truck->machineSkeleton->state().GetCurrent(0)->animationName(), c.ready ? "full" : "idle");
  }
}

TEST_F(IceCreamTruckTest, TheCountdownRunsOnAfterClosingUntilTheBatchIsReady) {
  TutorialsSeen();
  OpenMenu();
  Wait(3, 0);
  TapTruck();
  EXPECT_EQ(Label(truck->timeUpgrade), "00:00:02");
  ASSERT_TRUE(TapObject(truck->gameObject()->Path() + "/Panel/Window/CloseButton"));
  Pass(0.4);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(stack->StackLenght(), 0);
  Pass(3);
  EXPECT_EQ(hub().IceCreamDuration(), 0);
  EXPECT_TRUE(Shown(Zone()->iceCreamNoti)) << "the badges come back on the globe";
}

TEST_F(IceCreamTruckTest, ALockedTruckStaysOffTheGlobeAndExplainsItself) {
  OpenMenu(false);
  EXPECT_FALSE(Shown(Zone()->iceCreamCar->gameObject()));
  auto* message = Object::Instantiate(engine::Templates::Get("ItemMessagePanel"), menu->cameraCanvas.get())
                      ->GetComponent<ItemMessagePanel>();
  truck->OnBtnIceCreamCarClick();
  Pass(0.5);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(message->messageText->text, hub().GetItemUnlockMessage(kIceCream));
  EXPECT_FALSE(message->messageText->text.empty());
  EXPECT_EQ(Overlay("IceCreamClaimTutorial"), nullptr);
}

}  // namespace
