// Free currency by video: the shop's video button counts the shared cooldown
// by the device clock, a stamp from a clock set back lengthens it, and the
// main menu's button shows once 1-3 is won, its badge while a video waits and
// today's ladder is not used up.
#include <string>

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "menu/FreeRubyVideoRewards.h"
#include "services/AdsFixture.h"
#include "shop/ShopVideoController.h"
#include "ui/UIController.h"

namespace adstest {
namespace {

using engine::Object;

class FreeCurrencyTest : public AdsTest {
 protected:
  FreeCurrencyTest() : AdsTest({{"menuRewardRuby", 99, 120}}) {
    Object::FindByPath("Ads")->AddComponent<UIController>();
    canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    h().Step();
  }
  // The cooldown as the record holds it: seconds left, stamped this long ago.
  void Cooldown(int seconds, double stampedAgo) {
    hub().SetVideoRewardDuration(seconds);
    hub().SetVideoRewardTimeStamp(DataController::NowStamp() - stampedAgo);
  }
  ShopVideoController* ShopButton() {
    Object* o = Object::Create("ShopVideo", canvas);
    Object* watch = Object::Create("Watch", o);
    watch->AddComponent<engine::Button>();
    auto* label = Object::Create("Text", watch)->AddComponent<engine::Text>();
    label->text = "template";
    auto* button = o->AddComponent<ShopVideoController>();
    button->watchBtn = watch;
    button->statusText = label;
    h().Step();
    return button;
  }
  std::string Label() const {
    return Object::FindByPath("Canvas/ShopVideo/Watch/Text")->GetComponent<engine::Text>()->text;
  }
  bool WatchInteractable() const {
    return Object::FindByPath("Canvas/ShopVideo/Watch")->GetComponent<engine::Button>()->interactable;
  }
  FreeRubyVideoRewards* MenuButton() {
    Object* o = Object::Create("FreeRuby", canvas);
    auto* button = o->AddComponent<FreeRubyVideoRewards>();
    button->notification = Object::Create("Badge", o);
    h().Step();
    return button;
  }

  Object* canvas = nullptr;
};

TEST_F(FreeCurrencyTest, NinetySecondsStampedThirtyAgoLeaveSixtyAtCreationAndFiftyNineASecondLater) {
  Cooldown(90, 30);
  ShopVideoController* button = ShopButton();
  EXPECT_EQ(hub().VideoRewardDuration(), 60);
  EXPECT_EQ(hub().VideoRewardTimeStamp(), DataController::NowStamp());
  EXPECT_EQ(button->duration, 60);
  EXPECT_EQ(Label(), "00:01:00");
  EXPECT_FALSE(WatchInteractable());
  h().clock().Advance(1);
  h().Advance(1);
  EXPECT_EQ(hub().VideoRewardDuration(), 59);
  EXPECT_EQ(hub().VideoRewardTimeStamp(), DataController::NowStamp());
  EXPECT_EQ(Label(), "00:00:59");
  // Frames without the clock moving take nothing off: the clock counts.
  h().Advance(2);
  EXPECT_EQ(hub().VideoRewardDuration(), 59);
  h().clock().Advance(60);
  h().Advance(2.1);  // the step that reaches 0, then the one that offers the video
  EXPECT_EQ(hub().VideoRewardDuration(), 0);
  EXPECT_EQ(Label(), "Watch");
  EXPECT_TRUE(WatchInteractable());
}

TEST_F(FreeCurrencyTest, AStampAheadOfTheClockLengthensTheCooldownForBothReaders) {
  Cooldown(90, -100);  // the clock was set back 100 s since the stamp
  ShopButton();
  EXPECT_EQ(hub().VideoRewardDuration(), 190);
  EXPECT_EQ(Label(), "00:03:10");
  Cooldown(90, -100);
  hub().SetLevelState(1, 3, 1);
  FreeRubyVideoRewards* menuButton = MenuButton();
  EXPECT_EQ(hub().VideoRewardDuration(), 190);
  EXPECT_FALSE(menuButton->notification->activeSelf());
}

TEST_F(FreeCurrencyTest, TheMenuButtonShowsOnceOneThreeIsWonWithItsBadgeWhileAVideoWaits) {
  struct Case {
    const char* name;
    int progress;  // ladder rewards taken today
    int cooldown;
    bool won13;
    bool shown;
    bool badge;
  };
  const Case cases[] = {
      {"a video waits", 0, 0, true, true, true},    {"five taken today", 5, 0, true, true, true},
      {"six taken today", 6, 0, true, true, false}, {"a cooldown runs", 0, 30, true, true, false},
      {"1-3 not won", 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::SetInt("received_ads_progress", c.progress);
    Cooldown(c.cooldown, 0);
    hub().SetLevelState(1, 3, c.won13 ? 1 : 0);
    FreeRubyVideoRewards* button = MenuButton();
    EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(button->notification->activeInHierarchy(), c.badge);
    Object::Destroy(button->gameObject());
    h().Step();
  }
}

}  // namespace
}  // namespace adstest
