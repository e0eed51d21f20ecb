// The menu's energy counter and the buy-energy popup, on the menu built in
// code with the shipped popup templates, the scripted mediation and a wall
// clock that moves with the frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../menu/MenuFixture.h"
#include "../services/AdsFixture.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "features/EnergyController.h"
#include "features/EnergyPanelController.h"
#include "level/GamePlayBuyRuby.h"
#include "platform/Localization.h"
#include "support/Taps.h"

namespace {

using engine::Object;
using engine::testing::TapObject;

constexpr double kPeriod = EnergyController::ENERGY_REPLENISH_TIME;

class EnergyTest : public menutest::MenuTest {
 public:
  EnergyTest() {
    for (const char* name : {"EnergyPanel", "GamePlayBuyRuby"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    world.WriteAsset("Localization/en", menutest::Shipped("Localization/en"));
    Localization::Reset();
    adsRun = std::make_unique<adstest::AdsServices>(world.h(), std::vector<AdsSetting>{{"default", 5, 0}}, analytics);
  }
  ~EnergyTest() override { engine::Time::SetTimeScale(1); }

  // A new counter as the menu scene lays it out (the menu opens with the
  // first), started on the next frame; the one before goes.
  EnergyController* Counter() {
    if (!menu) Open();
    if (counter) Object::Destroy(counter->gameObject());
    for (auto* p : Object::FindObjectsOfType<EnergyPanelController>()) Object::Destroy(p->gameObject());
    Object* canvas = menu->cameraCanvas.get();
    for (const auto& child : canvas->children())
      if (child->name().find("EnergyToken") != std::string::npos) Object::Destroy(child.get());
    Object* bar = Object::Create("EnergyBar", canvas);
    bar->SetPosition({1, 4.5f, 0});
    counter = bar->AddComponent<EnergyController>();
    counter->energyIcon = Object::Create("Icon", bar)->AddComponent<engine::Image>();
    counter->energyCount = Object::Create("Count", counter->energyIcon->gameObject())->AddComponent<engine::Text>();
    counter->timeCountDown = Object::Create("CountDown", bar)->AddComponent<engine::Text>();
    counter->imageEneryIcons = {"Energy", "EnergyUnlimited"};
    counter->buyEnergyBtn = Button("BuyButton", bar, {170, 0});
    counter->buyEnergyPanelTemplate = engine::Templates::Get("EnergyPanel")->GetComponent<EnergyPanelController>();
    counter->energyPropTemplate = Object::Create("EnergyToken");
    counter->energyPropTemplate->SetActive(false);
    counter->unlimitedEnergyPropTemplate = Object::Create("UnlimitedEnergyToken");
    counter->unlimitedEnergyPropTemplate->SetActive(false);
    counter->cameraCanvas = canvas;
    counter->mainMenuController = menu;
    return counter;
  }
  // Frames of `frame` seconds, the wall clock moving with them.
  void Pass(double seconds, double frame = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      world.h().clock().Advance(frame);
      world.h().StepDelta(frame);
    }
  }
  // The stored stamps as offsets from now.
  void EnergyAgo(int energy, double seconds) {
    hub().GetGameData().energy = energy;
    hub().SetEnergyTimeStamp(DataController::NowStamp() - seconds);
  }
  std::string CountDown() const { return counter->timeCountDown->text; }
  // The countdown in seconds; -1 when it shows something else.
  int CountDownSeconds() const {
    int m = 0, sec = 0;
    return std::sscanf(CountDown().c_str(), "%d:%d", &m, &sec) == 2 ? m * 60 + sec : -1;
  }
  std::string Count() const { return counter->energyCount->text; }
  bool CountShown() const { return counter->energyCount->gameObject()->activeSelf(); }
  std::string Icon() const { return counter->energyIcon->sprite; }
  bool BuyShown() const { return counter->buyEnergyBtn->activeSelf(); }
  int Tokens(const std::string& prefix = "EnergyToken") const {
    int n = 0;
    for (const auto& child : menu->cameraCanvas->children())
      if (child->name().rfind(prefix, 0) == 0 && child->activeSelf() && !child->destroyed()) ++n;
    return n;
  }
  EnergyPanelController* Popup() const {
    for (auto* p : Object::FindObjectsOfType<EnergyPanelController>())
      if (!p->isClosing()) return p;
    return nullptr;
  }
  std::string PopupPath() const { return Popup()->gameObject()->Path(); }
  engine::Json Saved() const { return engine::ParseJson(world.SavedText()); }

  std::unique_ptr<adstest::AdsServices> adsRun;
  EnergyController* counter = nullptr;
};

// ---- the counter ----

TEST_F(EnergyTest, CatchUpAtStartGivesWholePeriodsOnly) {
  struct Case {
    const char* name;
    int energy;
    double since;  // seconds since the stamp; negative: the clock stands before it
    int unlimitedMinutes;
    int expected;
    bool restamped;  // at start, before the first tick
    const char* countDown;
    bool buy;
  };
  const Case cases[] = {
      {"less than a period", 3, 1790.4, 0, 3, false, "00:09", false},
      {"two and a half periods", 2, 2.5 * kPeriod, 0, 4, true, "30:00", false},
      {"full, a short while", 5, 100, 0, 5, false, "Full", false},
      {"full, a long while", 5, 3 * kPeriod, 0, 5, true, "Full", false},
      {"at most five", 0, 100 * kPeriod, 0, 5, true, "Full", false},
      {"empty", 0, 60, 0, 0, false, "29:00", true},
      {"empty with unlimited time", 0, 60, 30, 0, false, "30:00", false},
      {"clock half an hour back", 3, -1000, 0, 3, false, "46:40", false},
      {"clock an hour back", 3, -3600, 0, 1, false, "30:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnergyAgo(c.energy, c.since);
    hub().SetUnlimitedEnergyDuration(0);
    if (c.unlimitedMinutes) hub().AddUnlimitedEnergy(c.unlimitedMinutes);
    const double stamp = hub().EnergyTimeStamp();
    Counter();
    world.h().Step();
    EXPECT_EQ(hub().Energy(), c.expected);
    EXPECT_EQ(counter->currentEnergy, c.expected);
    EXPECT_EQ(Count(), std::to_string(c.expected));
    EXPECT_EQ(CountDown(), c.countDown);
    EXPECT_EQ(BuyShown(), c.buy);
    if (c.since >= -kPeriod) EXPECT_EQ(hub().EnergyTimeStamp() != stamp, c.restamped);
    // An hour back, the first tick restarts the period at now.
    else EXPECT_EQ(hub().EnergyTimeStamp(), DataController::NowStamp());
  }
}

// The tick that adds a point still shows the wait as it stood ("00:00");
// the next one counts the new period. The checks come a tick later.
TEST_F(EnergyTest, TicksAddAPointPerPeriodWhileTheMenuIsOpen) {
  struct Case {
    const char* name;
    int energy;
    std::function<void(EnergyTest&)> act;
    int expected;
    int waitLeft;  // seconds, to within the last tick; -1: full
  };
  const Case cases[] = {
      {"a period of real ticks", 2, [](EnergyTest& t) { t.Pass(kPeriod + 2, 0.25); }, 3, 1798},
      {"irregular frames", 2, [](EnergyTest& t) { t.Pass(kPeriod - 0.5, 0.7); t.Pass(3, 0.05); }, 3, 1798},
      {"two periods of ticks: two points", 1, [](EnergyTest& t) { t.Pass(2 * kPeriod + 2, 0.5); }, 3, 1798},
      {"clock three hours ahead: one point",
       2,
       [](EnergyTest& t) {
         t.world.h().clock().Advance(3 * 3600);
         t.Pass(2.2);
       },
       3, 1799},
      {"clock ten minutes back: a longer wait",
       2,
       [](EnergyTest& t) {
         t.Pass(60);
         t.world.h().clock().Advance(-600);
         t.Pass(1.1);
       },
       2, 2339},
      {"clock back more than a period: the period restarts",
       2,
       [](EnergyTest& t) {
         t.Pass(600);
         t.world.h().clock().Advance(-2500);
         t.Pass(2.2);
       },
       2, 1799},
      {"full: the stamp restarts, the value stays", 5, [](EnergyTest& t) { t.Pass(kPeriod + 2, 0.5); }, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnergyAgo(c.energy, 0);
    Counter();
    world.h().Step();
    c.act(*this);
    EXPECT_EQ(hub().Energy(), c.expected);
    EXPECT_EQ(Count(), std::to_string(c.expected));
    if (c.waitLeft < 0) {
      EXPECT_EQ(CountDown(), "Full");
    } else {
      EXPECT_LE(CountDownSeconds(), c.waitLeft);
      EXPECT_GE(CountDownSeconds(), c.waitLeft - 2);
    }
    // Every case ends with the period's stamp within the last ticks.
    EXPECT_LE(DataController::NowStamp() - hub().EnergyTimeStamp(), 3.5);
  }
}

TEST_F(EnergyTest, UnlimitedCountdownFallsPerRealSecondWhileFrozen) {
  EnergyAgo(2, 0);
  Counter();
  world.h().Step();
  EXPECT_EQ(Icon(), "Energy");
  hub().AddUnlimitedEnergy(90);
  counter->PlayUnlimitedEnergyEffect(nullptr);
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(Tokens("UnlimitedEnergyToken"), 1);
  // The token flies on game time: frozen, it waits where it is.
  engine::Time::SetTimeScale(0);
  Pass(2);
  EXPECT_EQ(Tokens("UnlimitedEnergyToken"), 1);
  engine::Time::SetTimeScale(1);
  Pass(1.05);
  EXPECT_EQ(Tokens("UnlimitedEnergyToken"), 0);
  EXPECT_EQ(Icon(), "EnergyUnlimited");
  EXPECT_FALSE(CountShown());
  // The ticks went on during the flight.
  const int left = hub().UnlimitedEnergyDuration();
  EXPECT_GE(left, 90 * 60 - 4);
  EXPECT_EQ(CountDownSeconds(), left);
  engine::Time::SetTimeScale(0);
  for (int second = 1; second <= 3; ++second) {
    Pass(1);
    EXPECT_EQ(CountDownSeconds(), left - second);
  }
  EXPECT_EQ(hub().Energy(), 2);

  // Two hours show as 120 minutes; the end brings the count and the icon back.
  hub().SetUnlimitedEnergyDuration(7201);
  Pass(1);
  EXPECT_EQ(CountDown(), "120:00");
  world.h().clock().Advance(7200);
  Pass(1);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 0);
  EXPECT_EQ(Icon(), "Energy");
  EXPECT_TRUE(CountShown());
  const double stamp = hub().UnlimitedEnergyTimeStamp();
  Pass(2);
  EXPECT_EQ(hub().UnlimitedEnergyTimeStamp(), stamp) << "no stamp while no time is left";
}

// Grants made where no counter counts (the login reward, a level's shop) and
// one through the shared reward popup in the menu, which stops the counter's
// routines first: a period that ran out while away counts the grant alone, a
// running one adds to what is left.
TEST_F(EnergyTest, GrantsOnAnExpiredAndARunningPeriod) {
  struct Case {
    const char* name;
    int storedSeconds;
    double stampAgo;
    bool inMenu;
    const char* shown;
  };
  const Case cases[] = {{"expired while away", 3600, 3 * 3600, false, "30:00"},
                        {"running while away", 1800, 600, false, "50:00"},
                        {"none before", 0, 0, false, "30:00"},
                        {"running, in the menu", 1800, 600, true, "50:00"},
                        {"expired, in the menu", 3600, 3 * 3600, true, "30:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnergyAgo(3, 0);
    hub().SetUnlimitedEnergyDuration(c.storedSeconds);
    hub().SetUnlimitedEnergyTimeStamp(DataController::NowStamp() - c.stampAgo);
    if (!c.inMenu) hub().AddUnlimitedEnergy(30);
    Counter();
    world.h().Step();
    if (c.inMenu) {
      reward->Init(0, 0, 30, {}, {}, false, "", {});
      world.h().Step();
      reward->OnClickClaim();
      Pass(1.2);
    }
    EXPECT_EQ(CountDown(), c.shown);
    EXPECT_EQ(Icon(), "EnergyUnlimited");
    EXPECT_FALSE(CountShown());
    // The refill runs: a second later the countdown has moved on.
    Pass(1);
    EXPECT_NE(CountDown(), c.shown);
  }
}

TEST_F(EnergyTest, StoppedRoutinesStayStoppedUntilTheUnlimitedArrival) {
  EnergyAgo(2, 0);
  Counter();
  world.h().Step();
  counter->StopAllCoroutines();
  Pass(3);
  EXPECT_EQ(CountDown(), "30:00");
  // A grant that has already run out at the arrival does not restart the refill.
  hub().SetUnlimitedEnergyDuration(0);
  counter->PlayUnlimitedEnergyEffect(nullptr);
  Pass(1.2);
  EXPECT_EQ(Icon(), "Energy");
  Pass(2);
  EXPECT_EQ(CountDown(), "30:00");
}

// ---- the point fly-in ----

TEST_F(EnergyTest, TokensLandOnTheIconWhateverTheFrameTimes) {
  for (double frame : {1.0 / 60, 0.3, 0.45, 0.9}) {
    SCOPED_TRACE(frame);
    EnergyAgo(2, 0);
    Counter();
    world.h().Step();
    hub().SetEnergy(5);
    counter->PlayIncreaseEnergyEffect();
    EXPECT_EQ(Tokens(), 3);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(counter->currentEnergy, 5);
    Pass(6, frame);
    EXPECT_EQ(Tokens(), 0);
    // Nothing new: nothing flies.
    counter->PlayIncreaseEnergyEffect();
    EXPECT_EQ(Tokens(), 0);
  }
}

TEST(EnergyCurve, QuadraticBezierEnds) {
  const engine::Vec2 a{0, 0}, c{2, 4}, b{4, 0};
  EXPECT_EQ(EnergyController::CalculateQuadraticBezierPoint(0, a, c, b).x, 0);
  EXPECT_EQ(EnergyController::CalculateQuadraticBezierPoint(1, a, c, b).x, 4);
  EXPECT_FLOAT_EQ(EnergyController::CalculateQuadraticBezierPoint(0.5f, a, c, b).y, 2);
}

// ---- the popup ----

TEST_F(EnergyTest, RefillFromTheMenuNeedsFortyRubiesAndChargesOnce) {
  struct Case {
    int rubies;
    int energy;
    int rubiesLeft;
    bool bought;
  };
  for (const Case& c : {Case{39, 0, 39, false}, Case{40, 0, 0, true}, Case{100, 5, 60, true}, Case{80, 2, 40, true}}) {
    SCOPED_TRACE(c.rubies);
    callrecord::Clear();
    EnergyAgo(c.energy, 10);
    hub().SetRuby(c.rubies);
    Counter();
    world.h().Step();
    const double stamp = hub().EnergyTimeStamp();
    counter->OpenBuyEnergyPanel();
    world.h().Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(menu->tabIndex, 5);
    const std::string refill = PopupPath() + "/Window/RefillButton";
    ASSERT_TRUE(TapObject(refill));
    TapObject(refill);
    world.h().Advance(0.3);
    EXPECT_EQ(hub().Ruby(), c.rubiesLeft);
    if (!c.bought) {
      EXPECT_TRUE(shop->isOpened) << "the shop opens over the popup";
      EXPECT_EQ(shop->tempPanelIndex, 3);
      EXPECT_NE(Popup(), nullptr) << "the popup stays";
      EXPECT_EQ(hub().Energy(), c.energy);
    } else {
      EXPECT_FALSE(shop->isOpened);
      EXPECT_EQ(Popup(), nullptr);
      EXPECT_EQ(stack->StackLenght(), 0);
      EXPECT_EQ(hub().Energy(), 5);
      EXPECT_EQ(Saved()["ruby"], c.rubiesLeft);
      EXPECT_EQ(Saved()["energy"], 5);
      EXPECT_EQ(Tokens(), 5 - c.energy);
      if (c.energy == 5) EXPECT_EQ(hub().EnergyTimeStamp(), stamp) << "a refill at 5 leaves the stamp";
    }
    for (auto* p : Object::FindObjectsOfType<EnergyPanelController>()) Object::Destroy(p->gameObject());
    if (shop->isOpened) {
      shop->OnHide();
      world.h().Advance(0.5);
    }
  }
}

// A lose panel opens the popup with no callback under its own parent.
TEST_F(EnergyTest, FromALosePanelShortOfRubiesTheLevelsRubyPopupOpens) {
  for (int rubies : {20, 39, 40}) {
    SCOPED_TRACE(rubies);
    hub().SetRuby(rubies);
    EnergyAgo(0, 10);
    Object* levelCanvas = Object::Create("LevelCanvas");
    levelCanvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    levelCanvas->AddComponent<engine::GraphicRaycaster>();
    auto* popup =
        engine::Templates::Get("EnergyPanel")->GetComponent<EnergyPanelController>()->Spawn(levelCanvas, {});
    world.h().Step();
    ASSERT_TRUE(TapObject(popup->refillBtn->gameObject()));
    world.h().Advance(0.3);
    auto* rubyPopup = Object::FindObjectOfType<GamePlayBuyRuby>();
    if (rubies < 40) {
      ASSERT_NE(rubyPopup, nullptr);
      EXPECT_EQ(rubyPopup->gameObject()->parent(), levelCanvas);
      EXPECT_EQ(hub().Ruby(), rubies);
      EXPECT_EQ(Popup(), popup);
    } else {
      EXPECT_EQ(rubyPopup, nullptr);
      EXPECT_EQ(hub().Ruby(), 0);
      EXPECT_EQ(hub().Energy(), 5);
      EXPECT_EQ(Popup(), nullptr);
    }
    Object::Destroy(levelCanvas);
    world.h().Step();
  }
}

TEST_F(EnergyTest, VideoPointAtFourAndFive) {
  Win(3);  // videos are offered from level 1-3 on
  for (int energy : {4, 5}) {
    SCOPED_TRACE(energy);
    EnergyAgo(energy, 10);
    Counter();
    world.h().Step();
    Pass(2);  // past the placement's pacing; the record as it stands is on disk
    counter->OpenBuyEnergyPanel();
    world.h().Step();
    EnergyPanelController* popup = Popup();
    const int shows = adsRun->mediation->showsRequested(platform::AdFormat::Rewarded);
    const int watched = adsRun->ads->WatchedCount("default");
    ASSERT_TRUE(popup->videoRewardBtn->gameObject()->activeSelf());
    const auto refillAt = popup->refillBtn->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NE(refillAt.y, -215);
    const std::string video = PopupPath() + "/Window/VideoButton";
    ASSERT_TRUE(TapObject(video));
    TapObject(video);
    world.h().Step(5);
    world.h().Advance(0.3);
    EXPECT_EQ(adsRun->mediation->showsRequested(platform::AdFormat::Rewarded), shows + 1);
    EXPECT_EQ(hub().Energy(), 5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(adsRun->ads->WatchedCount("default"), watched + 1);
    // The point is not saved by itself.
    EXPECT_EQ(Saved()["energy"], energy);
    EXPECT_EQ(Tokens(), 5 - energy);
  }
}

// Before level 1-3 is won no video is offered.
TEST_F(EnergyTest, WithoutAVideoTheRefillTakesTheMiddle) {
  EnergyAgo(1, 10);
  Counter();
  world.h().Step();
  counter->OpenBuyEnergyPanel();
  world.h().Step();
  EnergyPanelController* popup = Popup();
  EXPECT_FALSE(popup->videoRewardBtn->gameObject()->activeSelf());
  EXPECT_FALSE(popup->videoRewardBtn->interactable);
  const auto at = popup->refillBtn->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, -215);
  // Closed with the back key.
  engine::testing::PressBack();
  world.h().Advance(0.3);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(hub().Energy(), 1);
}

}  // namespace
