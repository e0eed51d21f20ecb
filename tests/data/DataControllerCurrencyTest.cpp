/*
 * Checks the hub that holds the player's record: currencies, energy, timed features, spending
 * rank, items, time conversion and the tester list. HubTest loads a record and lets the load
 * settle; a test then changes the hub and compares its values, the messages it sent and the number
 * of saves waiting. Time comes from the world's clock, which the tests move forward themselves, so
 * stamps are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

#include "data/DataFixture.h"
#include "engine/Prefs.h"

namespace {

using datatest::DataWorld;
using T = BraskoMessageType;

// Records what a message carries and, at the same moment, the hub's gold. The second list shows
// whether a message goes out before or after the value is stored.
struct Recorder : IMessageHandle {
  std::vector<int> payloads;
  std::vector<int> goldSeen;
  void Handle(const Message& m) override {
    payloads.push_back(m.IntAt(0));
    goldSeen.push_back(DataController::Instance()->Gold());
  }
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hub().LoadLocalData();
    // Lets work queued by the load finish; the tests expect pending saves to count from zero.
    world.h().Advance(0.2);
  }
  DataController& hub() { return world.hub(); }
  DataWorld world;
};

TEST_F(HubTest, GoldReportsTheChangeBeforeStoringIt) {
  Recorder coins;
  MessageManager::Instance()->AddSubcriber(T::OnCoinChange, &coins);
  int changes = 0;
  hub().onDataChange.Add([&] { ++changes; });
  hub().SetGold(100);
  hub().SetGold(40);
  // The message carries the difference: 0 to 100 sends 100, then 100 to 40 sends -60. At those
  // moments the hub still shows 0 and 100.
  EXPECT_EQ(coins.payloads, (std::vector<int>{100, -60}));
  EXPECT_EQ(coins.goldSeen, (std::vector<int>{0, 100}));
  EXPECT_EQ(hub().Gold(), 40);
  hub().SetRuby(3);
  // Two gold changes and one ruby change.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(coins.payloads.size(), 2u);     // rubies send nothing
  EXPECT_EQ(hub().PendingSaveCount(), 0u);  // setters do not save
}

TEST_F(HubTest, CheatAndRemoveRubies) {
  hub().SetRuby(150);
  hub().RemoveRuby();
  EXPECT_EQ(hub().Ruby(), 0);
  hub().CheatRuby();
  EXPECT_EQ(hub().Ruby(), 200);
  // Unlike SetRuby, these two calls queue a save each.
  EXPECT_EQ(hub().PendingSaveCount(), 2u);
}

// Energy is kept within 0 to 5. The clock restarts when energy leaves the full 5 or rises; a drop
// from 4 to 3 leaves it running, so the refill under way is not lost.
TEST_F(HubTest, EnergySetterRestartsTheRefillClockAndSaves) {
  struct Case {
    int from, to, stored;
    bool restamped;
  };
  // 3 to 7 is cut to 5 and restamps as a rise; 3 to -1 is cut to 0 and does not restamp; 5 to 5 is
  // no change.
  const Case cases[] = {{5, 4, 4, true},   {4, 3, 3, false}, {2, 3, 3, true}, {3, 7, 5, true},
                        {3, -1, 0, false}, {5, 5, 5, false}, {0, 1, 1, true}};
  for (const Case& c : cases) {
    hub().GetGameData().energy = c.from;
    // 1 is a mark: a stamp that still reads 1 was not renewed. The energy above goes straight into
    // the record, because the setter under test could restamp and save.
    hub().SetEnergyTimeStamp(1);
    size_t pending = hub().PendingSaveCount();
    hub().SetEnergy(c.to);
    EXPECT_EQ(hub().Energy(), c.stored) << c.from << "->" << c.to;
    EXPECT_EQ(hub().EnergyTimeStamp() != 1, c.restamped) << c.from << "->" << c.to;
    // One save for each call, even for 5 to 5 where nothing changes.
    EXPECT_EQ(hub().PendingSaveCount(), pending + 1);
  }
  hub().GetGameData().energy = 5;
  hub().IncreaseOneEnergy();
  EXPECT_EQ(hub().Energy(), 5);
  EXPECT_EQ(DataController::NowStamp(), DataController::ConvertToUnixTime(world.h().clock().UtcNow()));
}

TEST_F(HubTest, UnlimitedEnergyPeriods) {
  double start = DataController::NowStamp();
  hub().AddUnlimitedEnergy(30);
  EXPECT_EQ(hub().UnlimitedEnergyTimeStamp(), start);
  // 30 minutes become 1800 seconds.
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 1800);
  EXPECT_TRUE(hub().IsUnlimitedEnergy());

  world.h().clock().Advance(600);
  hub().AddUnlimitedEnergy(30);  // a period runs: the stamp stays
  EXPECT_EQ(hub().UnlimitedEnergyTimeStamp(), start);
  // 1800 + 1800: a grant during a running period lengthens it and leaves its start alone.
  EXPECT_EQ(hub().GetUnlimitedEnergyTime(), 3600);

  // 600 s have passed already, so this makes 3599.5 of 3600 and the period still runs. The next
  // half second reaches 3600, and the end itself is outside the period.
  world.h().clock().Advance(2999.5);
  EXPECT_TRUE(hub().IsUnlimitedEnergy());
  world.h().clock().Advance(0.5);
  EXPECT_FALSE(hub().IsUnlimitedEnergy());

  // Run out with its time still stored (no counter took it off): a grant is a
  // new period of the grant alone, counted from now.
  world.h().clock().Advance(7200);
  ASSERT_EQ(hub().GetUnlimitedEnergyTime(), 3600);
  const double later = DataController::NowStamp();
  hub().AddUnlimitedEnergy(15);
  EXPECT_EQ(hub().UnlimitedEnergyTimeStamp(), later);
  // 15 * 60 = 900. Adding to the stored 3600 would give 4500 and pay out time already used up.
  EXPECT_EQ(hub().GetUnlimitedEnergyTime(), 900);
  EXPECT_TRUE(hub().IsUnlimitedEnergy());

  // A stamp in the future counts as no time passed.
  hub().SetUnlimitedEnergyTimeStamp(DataController::NowStamp() + 100);
  hub().SetUnlimitedEnergyDuration(10);
  EXPECT_TRUE(hub().IsUnlimitedEnergy());
  // A negative duration is stored as 0.
  hub().SetUnlimitedEnergyDuration(-5);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 0);
}

TEST_F(HubTest, TimedFeatureClocks) {
  hub().SetIceCreamTimeStamp(0);
  // Written into the record directly, so that a stamp of 0 meets a stored duration. The hub must
  // then answer 0, not 50, and give the present time as the stamp.
  hub().GetGameData().IceCreamTimeDuration = 50;
  EXPECT_EQ(hub().IceCreamDuration(), 0);
  EXPECT_EQ(hub().IceCreamTimeStamp(), DataController::NowStamp());
  hub().SetIceCreamDuration(-3);
  EXPECT_EQ(hub().IceCreamDuration(), 0);
  hub().SetVideoRewardDuration(-1);
  EXPECT_EQ(hub().VideoRewardDuration(), 0);
  hub().SetIsClaimIceCream(true);
  EXPECT_TRUE(hub().IsClaimIceCream());
}

// One spending step: rank and daily total before, the amount added, the ads watched, and what must
// come out.
struct RankCase {
  const char* name;
  int rank;
  float before;
  float add;
  int watchedAds;
  int rankAfter;
  float dailyAfter;
};

// gtest calls this to print a parameter, so a failure names the case instead of showing its bytes.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class SpendRank : public HubTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(SpendRank, Thresholds) {
  const RankCase& c = GetParam();
  hub().SetRank(c.rank);
  hub().GetGameData().IapDaily = c.before;
  // The ad count lives in the preferences, not in the record, so it is set apart from the rest.
  engine::Prefs::SetInt("total_watched_ads", c.watchedAds);
  hub().AddIapDaily(c.add);
  EXPECT_EQ(hub().Rank(), c.rankAfter);
  EXPECT_FLOAT_EQ(hub().GetGameData().IapDaily, c.dailyAfter);
  EXPECT_EQ(hub().PendingSaveCount(), 1u);
  // The count must be reset once it has cost a rank; rows with 20 or fewer don't check it.
  if (c.watchedAds > 20) {
    EXPECT_EQ(engine::Prefs::GetInt("total_watched_ads"), 0);
  }
}

// From rank 0 a spend of 4.99 goes straight to rank 2, and 0.5 + 0.49 = 0.99 reaches rank 1. At
// rank 2 the same 4.99 is not enough and stays in the daily total, while 5.0 moves up one rank and
// clears it. At rank 5 the rank stays, yet the total is still cleared. 21 watched ads cost a rank,
// 20 do not.
INSTANTIATE_TEST_SUITE_P(Cases, SpendRank,
                         ::testing::Values(RankCase{"JumpToTheReachedThreshold", 0, 0, 4.99f, 0, 2, 0},
                                           RankCase{"AtTheCurrentThresholdStays", 2, 0, 4.99f, 0, 2, 4.99f},
                                           RankCase{"AboveTheCurrentThresholdMovesOneUp", 2, 0, 5.0f, 0, 3, 0},
                                           RankCase{"SmallSpendAtRankZero", 0, 0, 0.5f, 0, 0, 0.5f},
                                           RankCase{"FirstThresholdReached", 0, 0.5f, 0.49f, 0, 1, 0},
                                           RankCase{"DailyTotalAccumulates", 1, 0.5f, 0.6f, 0, 2, 0},
                                           RankCase{"TopRankStaysFive", 5, 0, 60, 0, 5, 0},
                                           RankCase{"ManyAdsDropARank", 3, 0, 0, 21, 2, 0},
                                           RankCase{"TwentyAdsDropNothing", 3, 0, 0, 20, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, RankStepsClamp) {
  hub().SetRank(0);
  hub().DeCreaseRank();
  EXPECT_EQ(hub().Rank(), 0);
  // Stepping up clears the daily total, so this 2 must be gone afterwards.
  hub().GetGameData().IapDaily = 2;
  hub().InCreaseRank();
  EXPECT_EQ(hub().Rank(), 1);
  EXPECT_FLOAT_EQ(hub().GetGameData().IapDaily, 0);
}

TEST_F(HubTest, ItemsAndTheirUse) {
  Recorder uses;
  MessageManager::Instance()->AddSubcriber(T::OnUseItem, &uses);
  hub().AddItem(100000, 2);
  // Asks for 5 with 2 in stock: the quantity stops at 0, and one message goes out whose first
  // value is the item id.
  hub().UseItem(100000, 5);
  hub().UseItem(4242, 1);  // nothing in stock: still reported
  EXPECT_EQ(uses.payloads, (std::vector<int>{100000, 4242}));
  EXPECT_EQ(hub().GetItemQuantity(100000), 0);
  // The ids are not sorted, so the order is part of what is checked.
  EXPECT_EQ(hub().GetAllItemIds(), (std::vector<int>{100300, 100000, 110000}));
  EXPECT_EQ(hub().GetItemCost(110000), 30);
  EXPECT_EQ(hub().GetItemName(100300), "Second Chance");
  EXPECT_TRUE(hub().IsItemUnlocked(100300));
  EXPECT_FALSE(hub().IsItemUnlocked(100000));
  // An id with nothing in stock here counts as already claimed.
  EXPECT_TRUE(hub().HasClaimFree(4242));
}

TEST(HubTime, SplitsAndTimeBase) {
  struct Case {
    float seconds;
    int h, m, s;
  };
  // Hours are not cut at a day, so 90000 seconds are 25 hours, and fractions are dropped: 59.9
  // gives 59. 3725 is 3600 + 2 * 60 + 5.
  const Case cases[] = {{3725, 1, 2, 5}, {90000, 25, 0, 0}, {59.9f, 0, 0, 59}, {0, 0, 0, 0}, {7199, 1, 59, 59}};
  for (const Case& c : cases) {
    EXPECT_EQ(DataController::GetHours(c.seconds), c.h) << c.seconds;
    EXPECT_EQ(DataController::GetMinutes(c.seconds), c.m) << c.seconds;
    EXPECT_EQ(DataController::GetSeconds(c.seconds), c.s) << c.seconds;
  }
  engine::DateTime day2 = engine::DateTime::FromYmdHms(2000, 1, 2, 0, 0, 0);
  // One day after the start of 2000 gives 86400, so the seconds count from 2000-01-01 and not from
  // 1970 as the name suggests.
  EXPECT_EQ(DataController::ConvertToUnixTime(day2), 86400.0);
  EXPECT_EQ(DataController::ConvertFromUnixTime(86400.0), day2);
  engine::DateTime odd = engine::DateTime::FromYmdHms(2031, 7, 9, 13, 5, 59, 250);
  // A time with milliseconds must come back unchanged, so the seconds have to keep their fraction.
  EXPECT_EQ(DataController::ConvertFromUnixTime(DataController::ConvertToUnixTime(odd)), odd);
}

TEST(HubTesters, AreLoggedWhenTheAnswerChangesNotAtEveryCheck) {
  DataWorld world;
  world.hub().LoadLocalData();
  // Counts the log lines of tester checks so far; the difference between two counts shows what a
  // loop added.
  const auto checks = [] {
    int n = 0;
    for (const std::string& line : engine::Log::Lines())
      if (line.starts_with("CheckDeviceId")) ++n;
    return n;
  };
  const int before = checks();
  for (int frame = 0; frame < 100; ++frame) world.hub().IsTestUser();
  EXPECT_LE(checks() - before, 2) << "the account and the device, once each at most";
  const int asked = checks();
  world.hub().SaveUserID("tester-account");
  for (int frame = 0; frame < 100; ++frame) EXPECT_TRUE(world.hub().IsTestUser());
  // The new account changes the answer to yes, which is logged once; the other 99 checks add
  // nothing.
  EXPECT_EQ(checks() - asked, 1);
  EXPECT_TRUE(engine::Log::Contains("CheckDeviceId tester-account: on the tester list"));
}

TEST(HubTesters, MatchOnTheAccountOrTheDevice) {
  {
    DataWorld world;
    world.hub().LoadLocalData();
    // The default account and device are not on the list, so the later yes comes from the saved id
    // alone.
    EXPECT_FALSE(world.hub().IsTestUser());
    world.hub().SaveUserID("tester-account");
    EXPECT_TRUE(world.hub().IsTestUser());
  }
  {
    // No account is saved here; the argument gives the device id, and that alone must match.
    DataWorld world({"device_id=tester-device"});
    world.hub().LoadLocalData();
    EXPECT_TRUE(world.hub().IsTestUser());
  }
}

}  // namespace
