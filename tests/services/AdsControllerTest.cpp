/*
 * Checks when the advertisement controller allows a rewarded video or an interstitial, and what it
 * keeps on disk. The Pacing tests report finished videos straight to the controller, move the
 * device clock by hand and read the saved file back as JSON text. The Interstitials tests set the
 * gate's conditions first and then ask for chances one by one; asking is not neutral there,
 * because a refused chance can use up one of the skips. Tests that restart the world build a
 * second AdsServices, whose controller has to take its counts from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/JsonRecordFile.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/AdsFixture.h"

namespace adstest {
namespace {

// Two placements of the player's class: a quota of 2 with a 10-minute cooldown,
// and the daily ladder's.
class Pacing : public AdsTest {
 protected:
  Pacing() : AdsTest({{"x2Win", 2, 600}, {"ads_reward_daily", 5, 300}}) {}

  std::filesystem::path File() { return world.h().dataDir() / "ads_data.dat"; }
  std::string FileText() {
    std::ifstream in(File(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that does not decode gives an empty string, so a comparison fails with readable
    // output instead of reading an empty result.
    auto text = engine::DecodeNrbfString(bytes);
    return text ? *text : std::string();
  }
  void Watch(const std::string& name) { ads().OnWatchAdsCompleted(name); }
  // Moves the device clock, which quota and cooldown are measured on, and not the game time that
  // h().Advance runs. A negative value sets the clock back.
  void Wait(double seconds) { h().clock().Advance(seconds); }
};

TEST_F(Pacing, TheFirstRunWritesOneZeroEntryPerPlacement) {
  EXPECT_EQ(FileText(), R"({"adsCollection":[{"adsName":"x2Win","adsCount":0,"adsTimeStamp":0.0},)"
                        R"({"adsName":"ads_reward_daily","adsCount":0,"adsTimeStamp":0.0}]})");
}

TEST_F(Pacing, QuotaCooldownAndThe18HourResetOnTheDeviceClock) {
  struct Step {
    double wait;  // seconds after the previous step
    bool watch;   // a video is granted after the check
    bool allowed;
  };
  // The waits add up from the last granted video: 64800 s is 18 hours, so 601 + 64198 = 64799 s is
  // still refused and 2 s more passes. The video granted there is the first of a new count, which
  // is why the final count is 1 and not 3.
  const std::vector<Step> steps{
      {0, true, true},        // first video
      {600, false, false},    // exactly the cooldown: still refused
      {1, true, true},        // 601 s: the second video of the quota
      {601, false, false},    // quota used up
      {64198, false, false},  // 64799 s after the second
      {2, true, true},        // past 18 hours the count starts again
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    Wait(s.wait);
    EXPECT_EQ(ads().CanShowAds("x2Win"), s.allowed);
    if (s.watch) Watch("x2Win");
  }
  EXPECT_EQ(ads().WatchedCount("x2Win"), 1);
}

TEST_F(Pacing, NoInternetRefusesVideosAndInterstitials) {
  engine::Settings::Set("internet_reachable", false);
  EXPECT_FALSE(ads().CanShowAds("x2Win"));
  // Chapter 9 level 9 is far into the game, so the refusal comes from the missing connection and
  // not from the level.
  EXPECT_FALSE(ads().CanShowIntersAds(9, 9, 3));
  engine::Settings::Set("internet_reachable", true);
  EXPECT_TRUE(ads().CanShowAds("x2Win"));
}

TEST_F(Pacing, AnUnlistedPlacementIsJudgedAsDefaultAndNeverCounted) {
  const std::string before = FileText();
  EXPECT_TRUE(ads().CanShowAds("elsewhere"));
  Watch("elsewhere");
  EXPECT_TRUE(ads().CanShowAds("elsewhere"));
  EXPECT_EQ(FileText(), before);

  // Until now no setting was called "default" and the unlisted name was allowed. With one in the
  // list its quota of 0 applies.
  ads().adsSettings.push_back({"default", 0, 0});
  EXPECT_FALSE(ads().CanShowAds("elsewhere")) << "a default setting with no quota refuses it";
}

TEST_F(Pacing, CountsSurviveARestartAndTheCooldownIsInWholeMinutes) {
  Watch("x2Win");
  Wait(125);
  // 475 s is 7.9 minutes and the fraction is dropped.
  EXPECT_EQ(ads().GetAdsCooldown("x2Win"), 7);  // 475 s left
  Wait(460);
  // 585 s have passed, so 15 s are left. That would round down to 0 and is raised to 1.
  EXPECT_EQ(ads().GetAdsCooldown("x2Win"), 1) << "never below a minute";
  EXPECT_EQ(ads().GetAdsCooldown("elsewhere"), 1) << "an unlisted placement has no stamp";

  world.Restart();
  // The fixture's ads() still points at the controller of the earlier run, so the checks below go
  // through next.
  AdsServices next(h(), {{"x2Win", 2, 600}, {"ads_reward_daily", 5, 300}});
  EXPECT_EQ(next.ads->WatchedCount("x2Win"), 1);
  EXPECT_FALSE(next.ads->CanShowAds("x2Win"));
  // 585 s had passed before the restart. These 20 s make 605, beyond the 600 s cooldown, which
  // shows that the time stamp was saved along with the count.
  h().clock().Advance(20);
  EXPECT_TRUE(next.ads->CanShowAds("x2Win"));
}

TEST_F(Pacing, AStampInTheFutureCountsAsNow) {
  Watch("x2Win");
  Wait(-3600);  // the clock set back an hour
  EXPECT_FALSE(ads().CanShowAds("x2Win"));
  // Measured from the future stamp, the wait would be 3600 + 600 s, or 70 minutes.
  EXPECT_EQ(ads().GetAdsCooldown("x2Win"), 10) << "not 70 minutes";
  // The clock is still 2999 s behind the original stamp here. The video is allowed only because
  // the earlier calls moved the stored stamp back to the changed clock, so that 601 s have passed
  // since.
  Wait(601);
  EXPECT_TRUE(ads().CanShowAds("x2Win"));
  Watch("x2Win");
  EXPECT_EQ(ads().WatchedCount("x2Win"), 2) << "nor does a future stamp reset the count";
}

TEST_F(Pacing, NewSettingsKeepTheCountsOfTheSameNames) {
  Watch("x2Win");
  struct Case {
    std::vector<AdsSetting> settings;
    std::vector<std::string> names;
    int x2WinCount;
  };
  // Same length under other names: the stored list stays; a longer list takes
  // over the counts of the names it shares and drops the others.
  const std::vector<Case> cases{
      {{{"a", 1, 1}, {"b", 1, 1}}, {"x2Win", "ads_reward_daily"}, 1},
      {{{"menuRewardRuby", 1, 1}, {"x2Win", 1, 1}, {"x2Ruby", 1, 1}}, {"menuRewardRuby", "x2Win", "x2Ruby"}, 1},
  };
  for (const Case& c : cases) {
    PlayerClassifyController* classify = PlayerClassifyController::Instance();
    ASSERT_NE(classify, nullptr);
    // Five equal entries, so the same settings apply whichever of them the player's class selects.
    classify->playerClassifyData.adsSettingsCollection.assign(5, AdsSettings{c.settings});
    // The cases build on each other: the second starts from the list that the first one left in
    // place.
    ads().InitAds();
    std::vector<std::string> names;
    for (const AdsData& d : ads().adsDataCollection.adsCollection) names.push_back(d.adsName);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(ads().WatchedCount("x2Win"), c.x2WinCount);
  }
}

TEST_F(Pacing, AnUnreadableFileIsLoggedAndReplacedByAFreshOne) {
  Watch("x2Win");
  // Written after Watch has saved, so the new run finds this text and not the valid record.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << "not a record";
  world.Restart();
  AdsServices next(h(), {{"x2Win", 2, 600}});
  EXPECT_TRUE(engine::Log::Contains("does not read"));
  EXPECT_EQ(next.ads->WatchedCount("x2Win"), 0);
  EXPECT_EQ(FileText(), R"({"adsCollection":[{"adsName":"x2Win","adsCount":0,"adsTimeStamp":0.0}]})");
}

TEST_F(Pacing, AFailedWriteIsLoggedAndTheCountStillHolds) {
  // The parent of this path is the regular data file, so nothing can be created there and the save
  // must fail. The count is then held in memory alone.
  ads().dataPath = (File() / "inside-a-file").string();
  EXPECT_NO_THROW(Watch("x2Win"));
  EXPECT_TRUE(engine::Log::Contains("Saving the advertisement counts"));
  EXPECT_EQ(ads().WatchedCount("x2Win"), 1);
}

TEST_F(Pacing, VideosAreOfferedOnceLevel1_3IsWon) {
  EXPECT_FALSE(ads().IsRewardVideoAdsReady());
  // The arguments are chapter, level and state. A state of 3 on level 1-2 does not open the
  // videos, while a state of 1 on level 1-3 does.
  hub().SetLevelState(1, 2, 3);
  EXPECT_FALSE(ads().IsRewardVideoAdsReady());
  hub().SetLevelState(1, 3, 1);
  EXPECT_TRUE(ads().IsRewardVideoAdsReady());
  hub().SetRemoveAds(1);
  EXPECT_TRUE(ads().IsRewardVideoAdsReady()) << "removing ads keeps the rewarded videos";
}

class Interstitials : public AdsTest {
 protected:
  Interstitials() {
    // The three counts are how many chances of a kind are skipped before one is allowed, and
    // TimeCheck is the number of seconds required since the last interstitial.
    ads().AdsFullCondition = {.Chap = 2, .Level = 6, .PauseCount = 2, .FailCount = 1, .WinCount = 0, .TimeCheck = 30};
  }
  // Asks n times in a row and keeps the answers in order. Type 0 is a pause, 1 a win and 2 a fail;
  // the default chapter 5 level 1 is past the level gate.
  std::vector<bool> Chances(int type, int n, int chap = 5, int level = 1) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) out.push_back(ads().CanShowIntersAds(chap, level, type));
    return out;
  }
};

TEST_F(Interstitials, TheGateTable) {
  struct Case {
    const char* what;
    int chap, level;
    float spent;
    int removeAds;
    bool allowed;
  };
  // Either a late enough level or a later chapter is enough: 1-8 passes on its level, 3-1 on its
  // chapter, while 2-5 has neither. Spending blocks from 5.99 upwards.
  const std::vector<Case> cases{
      {"chapter 1 level 3 is too early", 1, 3, 0, 0, false},
      {"chapter 1 level 8 passes", 1, 8, 0, 0, true},
      {"chapter 3 level 1 passes", 3, 1, 0, 0, true},
      {"chapter 2 level 5 is too early", 2, 5, 0, 0, false},
      {"ads removed", 5, 1, 0, 1, false},
      {"spent the threshold", 5, 1, 5.99f, 0, false},
      {"spent less", 5, 1, 5.98f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both values are set for each row, so nothing carries over from the row before. Type 1 has no
    // skips here, which leaves the gate alone to decide.
    hub().SetUserIapValue(c.spent);
    hub().SetRemoveAds(c.removeAds);
    EXPECT_EQ(ads().CanShowIntersAds(c.chap, c.level, 1), c.allowed);
  }
}

TEST_F(Interstitials, SkippedChancesPerKind) {
  // Two skips, one allowed, then the count starts over. A kind without a count of its own, such as
  // 7, is not held back, and a count of -1 turns its kind off.
  EXPECT_EQ(Chances(0, 4), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Chances(2, 4), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(Chances(1, 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(Chances(7, 1), (std::vector<bool>{true}));
  ads().AdsFullCondition.PauseCount = -1;
  EXPECT_EQ(Chances(0, 5), std::vector<bool>(5, false));
}

TEST_F(Interstitials, TheTimeSinceTheLastOneCountsInGameTime) {
  EXPECT_TRUE(ads().CanShowIntersAds(5, 1, 1)) << "a new run starts 1000 s after the last one";
  int closed = 0;
  ads().ShowInterstitial([&closed] { ++closed; }, "Win");
  h().Advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(mediation().showsRequested(AdFormat::Interstitial), 1);
  h().Advance(29);
  EXPECT_FALSE(ads().CanShowIntersAds(5, 1, 1));
  engine::Time::SetTimeScale(0);
  h().Advance(5);
  EXPECT_FALSE(ads().CanShowIntersAds(5, 1, 1)) << "a frozen game does not count";
  engine::Time::SetTimeScale(1);
  // With the frozen 5 s left out, 29 + 1.1 s exceeds the 30 s of TimeCheck even if the stamp was
  // taken at the very end of the first 0.2 s.
  h().Advance(1.1);
  EXPECT_TRUE(ads().CanShowIntersAds(5, 1, 1));
  ads().ResetTimeStamp();
  EXPECT_FALSE(ads().CanShowIntersAds(5, 1, 1));
}

TEST_F(Interstitials, AVideoRestartsTheWinAndFailCountsButNotThePauseCount) {
  ads().AdsFullCondition.WinCount = 1;
  // A negative limit takes the time gate out of play, so only the skip counts decide.
  ads().AdsFullCondition.TimeCheck = -2000;
  hub().SetLevelState(1, 3, 1);
  EXPECT_EQ(Chances(1, 1), (std::vector<bool>{false}));
  EXPECT_EQ(Chances(2, 1), (std::vector<bool>{false}));
  EXPECT_EQ(Chances(0, 1), (std::vector<bool>{false}));
  // Each kind has used one skip by now. Win and fail, with one skip each, would be allowed next
  // had the video not restarted them; pause goes on to its second skip.
  ads().ShowVideoReward({}, {});
  EXPECT_EQ(Chances(1, 1), (std::vector<bool>{false})) << "the win count started again";
  EXPECT_EQ(Chances(2, 1), (std::vector<bool>{false}));
  EXPECT_EQ(Chances(0, 1), (std::vector<bool>{false})) << "the second pause chance, still skipped";
  EXPECT_EQ(Chances(0, 1), (std::vector<bool>{true}));
}

TEST_F(Interstitials, NoInterstitialReadyRunsTheCloseActionAtOnce) {
  mediation().Expire(max().InterstitalAdUnitId);
  int closed = 0;
  ads().ShowInterstitial([&closed] { ++closed; }, "Lose");
  // No frame has run since the call, so the action ran inside ShowInterstitial itself.
  EXPECT_EQ(closed, 1);
  EXPECT_NO_THROW(ads().ShowInterstitial({}, "Pause"));
  EXPECT_TRUE(ads().CanShowIntersAds(5, 1, 1)) << "nothing shown, the time stamp stays";
}

}  // namespace
}  // namespace adstest
