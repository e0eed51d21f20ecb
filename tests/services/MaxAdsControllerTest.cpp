/*
 * Drives the advertisement controllers against a scripted mediation service and checks what
 * callers, music, analytics and the load counters see. A test queues an outcome or a number of
 * failed loads, triggers a show or a load, then advances time to just before and just after a
 * deadline. Those two readings pin each wait without relying on an exact frame. Some waits run in
 * real time and others in game time, which the tests separate by setting the time scale to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/Mediation.h"
#include "services/AdsFixture.h"

namespace adstest {
namespace {

using platform::AnalyticsParam;
using platform::RecordedEvent;

class Mediation : public AdsTest {
 protected:
  // Shows a rewarded video through the pacing, as every panel does, and notes
  // what reaches the caller.
  void ShowVideo() {
    ads().ShowVideoReward([this] { heard.push_back("reward"); }, [this] { heard.push_back("closed"); });
  }
  // Callbacks in the order they arrived. Tests that show several videos clear it in between.
  std::vector<std::string> heard;
};

// A caller may drop its pending reward once it hears the close, so the reward has to come first
// even when the service reports the two the other way round. A failed display calls neither
// action.
TEST_F(Mediation, EachOutcomeReachesTheCallerInTheOrderThatKeepsTheReward) {
  struct Case {
    ShowOutcome outcome;
    std::vector<std::string> heard;
    std::vector<std::string> music;
  };
  // Showing pauses the music twice. Every ending resumes it once, and a reward resumes it once
  // more.
  const std::vector<Case> cases{
      {ShowOutcome::RewardThenHidden, {"reward", "closed"}, {"Pause", "Pause", "UnPause", "UnPause"}},
      {ShowOutcome::HiddenOnly, {"closed"}, {"Pause", "Pause", "UnPause"}},
      {ShowOutcome::DisplayFailed, {}, {"Pause", "Pause", "UnPause"}},
      {ShowOutcome::HiddenThenReward, {"reward", "closed"}, {"Pause", "Pause", "UnPause", "UnPause"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    heard.clear();
    // Called for its effect: reading the music calls also empties them, so the comparison below
    // sees this case alone.
    services.MusicCalls();
    // Taken before the show, so that the reload can be counted as exactly one more, whatever went
    // before.
    const int loads = mediation().loadsRequested(AdFormat::Rewarded);
    ASSERT_TRUE(max().IsVideoRewardAdsReady());
    mediation().QueueOutcome(AdFormat::Rewarded, c.outcome);
    ShowVideo();
    h().Advance(1.2);  // past the grace a close without reward waits
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(services.MusicCalls(), c.music) << "the music plays again however the video ended";
    EXPECT_EQ(mediation().loadsRequested(AdFormat::Rewarded), loads + 1);
    EXPECT_TRUE(max().IsVideoRewardAdsReady()) << "the next video is loaded";
  }
}

// The grace is about one second: with no reward the close is still held at 0.9 and delivered by
// 1.1. A reward after 0.5 seconds therefore goes ahead of the close, while one after 1.5 follows
// it.
TEST_F(Mediation, AVideoCloseWaitsAShortGraceForALateReward) {
  mediation().QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenThenReward);
  mediation().lateRewardSeconds = 0.5;
  ShowVideo();
  h().Advance(0.3);
  EXPECT_TRUE(heard.empty()) << "the close is held for the reward";
  h().Advance(0.4);
  EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed"}));

  // A reward later than the grace still counts, after the close.
  heard.clear();
  mediation().QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenThenReward);
  mediation().lateRewardSeconds = 1.5;
  ShowVideo();
  h().Advance(1.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
  h().Advance(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"closed", "reward"}));

  // Closed without reward: the close comes after the grace, alone.
  heard.clear();
  mediation().QueueOutcome(AdFormat::Rewarded, ShowOutcome::HiddenOnly);
  ShowVideo();
  h().Advance(0.9);
  EXPECT_TRUE(heard.empty());
  h().Advance(0.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
  // Two further seconds show that the held close is not delivered a second time.
  h().Advance(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
}

// Interstitials may appear over a frozen level, where game time stands still. A close action timed
// in game time would never run there.
TEST_F(Mediation, TheInterstitialClosesATenthOfASecondLaterInRealTime) {
  int closed = 0;
  engine::Time::SetTimeScale(0);  // a frozen level
  max().ShowInterstitial([&closed] { ++closed; });
  h().Step(4);  // shown and hidden, 1/30 s of real time later
  EXPECT_EQ(closed, 0);
  h().Advance(0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(max().IsInterstitialAdsReady()) << "a new one is loaded";

  // No close action: nothing is called, the previous action is not kept.
  max().ShowInterstitial({});
  h().Advance(0.3);
  EXPECT_EQ(closed, 1);
  // The time scale is shared engine state, so it is put back.
  engine::Time::SetTimeScale(1);
}

// One interstitial and one video must give two impression events in that order, with the revenue
// and network name taken from the service and the unit name from the controller.
TEST_F(Mediation, EveryPaidImpressionIsReported) {
  mediation().revenue = 0.025;
  mediation().networkName = "Net";
  max().ShowInterstitial({});
  h().Advance(0.3);
  ShowVideo();
  h().Advance(0.3);
  // Builds the complete expected event, so a missing, extra or differing parameter fails the
  // comparison.
  auto impression = [this](const std::string& unit, const char* format) {
    return RecordedEvent{
        "ad_impression",
        {AnalyticsParam{"ad_platform", std::string("AppLovin")}, AnalyticsParam{"ad_source", std::string("Net")},
         AnalyticsParam{"ad_unit_name", unit}, AnalyticsParam{"ad_format", std::string(format)},
         AnalyticsParam{"value", 0.025}, AnalyticsParam{"currency", std::string("USD")}}};
  };
  std::vector<RecordedEvent> impressions;
  // Showing advertisements may record other events too, so the impressions are picked out first.
  for (const auto& e : services.analytics->events())
    if (e.name == "ad_impression") impressions.push_back(e);
  EXPECT_EQ(impressions, (std::vector<RecordedEvent>{impression(max().InterstitalAdUnitId, "INTER"),
                                                     impression(max().RewardedAdUnitId, "REWARDED")}));
}

// The wait doubles from 2 seconds with each failure. Three failures are set: the load asked for
// here and the first two retries, so the third retry fills.
TEST_F(Mediation, FailedLoadsAreRetriedAfterAGrowingWaitInGameTime) {
  const std::string unit = max().InterstitalAdUnitId;
  // Takes the loaded advertisement away, so that a load is needed again.
  mediation().Expire(unit);
  mediation().FailNextLoads(AdFormat::Interstitial, 3);
  max().LoadInterstitial();
  h().Step();
  // The baseline already includes the first failed load, so the differences below count retries
  // alone.
  const int first = mediation().loadsRequested(AdFormat::Interstitial);
  // Returns the total since the baseline, not the loads within the given seconds.
  auto loadsAfter = [&](double seconds) {
    h().Advance(seconds);
    return mediation().loadsRequested(AdFormat::Interstitial) - first;
  };
  EXPECT_EQ(loadsAfter(1.9), 0);
  EXPECT_EQ(loadsAfter(0.2), 1);  // 2 s
  EXPECT_EQ(loadsAfter(3.8), 1);
  EXPECT_EQ(loadsAfter(0.2), 2);  // then 4 s
  // Twenty frozen seconds are more than the 8 that are due, so a wait in real time would show up
  // as a third retry.
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(loadsAfter(20), 2) << "the wait stands still while the game is frozen";
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(loadsAfter(7.8), 2);
  EXPECT_EQ(loadsAfter(0.2), 3);  // then 8 s, and this one fills
  EXPECT_TRUE(max().IsInterstitialAdsReady());
  // The fill resets the counter, which the next wait is derived from.
  EXPECT_EQ(max().interstitalRetryAttempy, 0);

  // After a success the sequence starts again at 2 s.
  mediation().Expire(unit);
  mediation().FailNextLoads(AdFormat::Interstitial, 1);
  max().LoadInterstitial();
  h().Step();
  const int before = mediation().loadsRequested(AdFormat::Interstitial);
  h().Advance(2.1);
  EXPECT_EQ(mediation().loadsRequested(AdFormat::Interstitial), before + 1);
}

// Seven loads have failed after 2 + 4 + 8 + 16 + 32 + 64 = 126 seconds. Doubling again would give
// 128, but the wait stays at 64, so the next load falls at 190: none by 189.9, one by 190.3. That
// is the eighth failure, and the interstitial counter remains 0.
TEST_F(Mediation, TheLongestWaitIs64SecondsAndVideosRetryOnTheirOwnCounter) {
  mediation().Expire(max().RewardedAdUnitId);
  mediation().FailNextLoads(AdFormat::Rewarded, 8);
  max().LoadRewardedVideo();
  h().Advance(2 + 4 + 8 + 16 + 32 + 64 + 0.2);
  const int loads = mediation().loadsRequested(AdFormat::Rewarded);
  h().Advance(63.7);
  EXPECT_EQ(mediation().loadsRequested(AdFormat::Rewarded), loads);
  h().Advance(0.4);
  EXPECT_EQ(mediation().loadsRequested(AdFormat::Rewarded), loads + 1);
  EXPECT_EQ(max().interstitalRetryAttempy, 0);
  EXPECT_EQ(max().rewardRetryAttempt, 8);
}

// No load is asked for after the expiry. The controller notices the gap by itself, after more than
// 20 and at most 31 seconds.
TEST_F(Mediation, AnInterstitialMissingFor30SecondsIsLoadedAgain) {
  mediation().Expire(max().InterstitalAdUnitId);
  h().Advance(20);
  EXPECT_FALSE(max().IsInterstitialAdsReady());
  h().Advance(11);
  EXPECT_TRUE(max().IsInterstitialAdsReady());
}

TEST_F(Mediation, ConsentAndTheKeyReachTheService) {
  EXPECT_EQ(mediation().sdkKey(), max().sdkKey);
  EXPECT_TRUE(engine::Log::Contains("advertisement mediation has started"));
  // Switched both ways, so a value that was merely the default could not pass.
  MaxAdsController::SetConsent(true);
  EXPECT_TRUE(mediation().consent());
  MaxAdsController::SetConsent(false);
  EXPECT_FALSE(mediation().consent());
}

// Builds its own world instead of using the fixture, because the service needs its start delay
// before the controllers exist.
TEST(MediationStart, NothingShowsBeforeTheServiceHasStarted) {
  datatest::DataWorld world;
  auto late = std::make_shared<platform::ScriptedMediation>();
  late->initDelaySeconds = 5;
  platform::Services::SetMediation(late);
  // Without this hook the service would not be updated each frame and its 5 seconds would not run
  // down.
  engine::Engine::AddPreUpdateHook(platform::Services::Update);
  engine::Object* root = engine::Object::Create("Ads");
  auto* ads = root->AddComponent<AdsController>();
  auto* max = root->AddComponent<MaxAdsController>();
  world.hub().SetLevelState(1, 3, 1);
  world.h().Advance(1);
  EXPECT_FALSE(max->IsVideoRewardAdsReady());
  int heard = 0;
  // Both actions raise the same counter, so its final 0 means that neither ran. The request is
  // dropped, not kept until the service is ready.
  ads->ShowVideoReward([&heard] { ++heard; }, [&heard] { ++heard; });
  int closed = 0;
  ads->ShowInterstitial([&closed] { ++closed; }, "Win");
  EXPECT_EQ(closed, 1) << "with none ready the close action runs at once";
  world.h().Advance(1);
  EXPECT_EQ(late->showsRequested(AdFormat::Rewarded) + late->showsRequested(AdFormat::Interstitial), 0);
  // Brings the total to 5.5 seconds, past the start delay and with time left for the first loads.
  world.h().Advance(3.5);
  EXPECT_TRUE(max->IsVideoRewardAdsReady());
  EXPECT_TRUE(max->IsInterstitialAdsReady());
  EXPECT_EQ(heard, 0);
  // The services are global, so the late mediation would otherwise outlive this test.
  platform::Services::Reset();
}

}  // namespace
}  // namespace adstest
