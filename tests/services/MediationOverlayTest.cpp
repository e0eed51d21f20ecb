/*
 * Runs an interstitial through the on-screen overlay, from the countdown to the tap on its close
 * button. The fixture loads the overlay's real template and makes the mediation wait for that tap,
 * so the caller's close action cannot come from time alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "platform/Mediation.h"
#include "services/AdsFixture.h"
#include "services/MediationOverlay.h"
#include "support/Taps.h"

namespace adstest {
namespace {

using engine::Object;

// The window's stand-in advertisement: an overlay that counts down, then
// offers its close button, which ends the advertisement.
class WindowedAd : public AdsTest {
 protected:
  WindowedAd() {
    std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/Templates/AdOverlay.json");
    std::stringstream text;
    text << in.rdbuf();
    world.WriteAsset("Templates/AdOverlay", text.str());
    Object* holder = Object::Create("Overlay");
    // The template has to be written as an asset before it is looked up here.
    holder->AddComponent<MediationOverlay>()->overlayTemplate = engine::Templates::Get("AdOverlay");
    mediation().waitForClose = true;
    mediation().showSeconds = 3;
    h().Step();
  }
  bool Shown(const std::string& path) const {
    // An object that does not exist counts as not shown, the same as a hidden one.
    Object* o = Object::FindByPath("Overlay/AdOverlay" + path);
    return o && o->activeInHierarchy();
  }
  std::string Countdown() const {
    return Object::FindByPath("Overlay/AdOverlay/Countdown")->GetComponent<engine::Text>()->text;
  }
};

TEST_F(WindowedAd, CountsDownThenCloses) {
  int closed = 0;
  ads().ShowInterstitial([&closed] { ++closed; }, "Win");
  h().Step(2);
  ASSERT_TRUE(Shown(""));
  EXPECT_EQ(Countdown(), "3");
  EXPECT_FALSE(Shown("/CloseButton"));
  // Seconds are rounded up: slightly under one second remains, shown as "1".
  h().Advance(2);
  EXPECT_EQ(Countdown(), "1");
  h().Advance(1.1);
  ASSERT_TRUE(Shown("/CloseButton"));
  EXPECT_EQ(closed, 0) << "the advertisement waits for its close";
  ASSERT_TRUE(engine::testing::TapObject("Overlay/AdOverlay/CloseButton"));
  h().Advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Shown(""));
}

}  // namespace
}  // namespace adstest
