// The daily reward on the menu built in code, by taps on day buttons, the
// local clock moved a day at a time.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "data/ItemType.h"
#include "engine/Json.h"
#include "engine/input/Pointer.h"

namespace {

using dailytest::DailyTest;
using engine::DateTime;
using engine::Object;
using engine::Prefs;

struct Entry {
  int id, quantity;
};

std::vector<Entry> ShippedTable() {
  std::vector<Entry> out;
  const engine::Json table = engine::ParseJson(menutest::Shipped("daily_reward_data"));
  for (const auto& e : table["DailyReward"]) out.push_back({e["ItemID"].get<int>(), e["Quantity"].get<int>()});
  return out;
}

class DailyReward : public DailyTest {
 public:
  // The menu's first opening of the run with 1-6 won: the panel opens by itself.
  void OpenWithSixWon() {
    Win(6);
    OpenMenu();
    Settle();
  }
  // The panel as the menu opens it on a later visit.
  void OpenPanel() {
    menu->DislayDailyReward();
    world.h().Step(2);
  }
  // What a claim of this entry pays into the record, as "gold ruby minutes item".
  std::string Record() {
    return std::to_string(world.hub().Gold()) + " " + std::to_string(world.hub().Ruby()) + " " +
           std::to_string(world.hub().UnlimitedEnergyDuration() / 60);
  }
};

TEST_F(DailyReward, FirstRunOpensOnDayOneAndAClaimStoresTodayOnce) {
  OpenWithSixWon();
  ASSERT_NE(RewardPanel(), nullptr) << "1-6 won, nothing claimed yet";
  EXPECT_EQ(Prefs::GetInt("last_received_date", -5), 61 - 1) << "progress 0 stores yesterday";
  EXPECT_EQ(menu->tabIndex, 5);
  const auto table = ShippedTable();
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    DailyBtnController* button = Day(day);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->highlightSprite->activeSelf(), day == 1);
    EXPECT_FALSE(button->tickIconSprite->activeSelf());
    EXPECT_TRUE(button->quantityLabelText->gameObject()->activeSelf());
    EXPECT_EQ(button->quantityLabelText->text, "x" + std::to_string(table[day - 1].quantity));
    EXPECT_EQ(button->dayLabelText->text, "Day " + std::to_string(day));
  }
  EXPECT_EQ(Day(7)->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{512, 328}));
  // The shipped week 1 gives rubies on days 3 and 7: the large ruby there.
  const std::pair<int, const char*> pictures[] = {{1, "RewardGold"}, {3, "DailyBigRuby"}, {7, "DailyBigRuby"}};
  for (const auto& [day, picture] : pictures) EXPECT_EQ(Day(day)->itemSprite->sprite, picture) << day;
  const std::pair<int, const char*> backgrounds[] = {
      {1, "DailyDayBright"}, {2, "DailyDay"}, {3, "DailyDayBright"}, {6, "DailyDay"}, {7, "DailyDayLast"}};
  for (const auto& [day, look] : backgrounds) EXPECT_EQ(Day(day)->panelSprite->sprite, look) << day;

  // Another day than the next does nothing.
  ASSERT_TRUE(TapDay(2));
  EXPECT_EQ(Prefs::GetInt("received_progress", 0), 0);
  EXPECT_NE(RewardPanel(), nullptr);

  const int gold = hub().Gold();
  ASSERT_TRUE(TapDay(1));
  EXPECT_EQ(Prefs::GetInt("received_progress", 0), 1);
  EXPECT_EQ(Prefs::GetInt("weekly_reward_progress", 0), 0);
  EXPECT_EQ(Prefs::GetInt("last_received_date", 0), 61);
  EXPECT_FALSE(DailyRewardController::CanClaimReward());
  ClaimPopup();
  EXPECT_EQ(hub().Gold(), gold + table[0].quantity) << "paid once";
  world.h().Advance(0.5);
  EXPECT_EQ(Object::FindObjectsOfType<DailyRewardController>().size(), 0u) << "destroyed 0.2 s after the claim";

  // The same day the menu opens nothing.
  ReopenMenu();
  Settle();
  EXPECT_EQ(RewardPanel(), nullptr);
}

TEST_F(DailyReward, ADoubleTapClaimsOnce) {
  OpenWithSixWon();
  DailyBtnController* button = Day(1);
  ASSERT_NE(button, nullptr);
  engine::Object* target = button->gameObject();
  engine::Pointer::Tap(target);
  engine::Pointer::Tap(target);
  world.h().Step(6);
  EXPECT_EQ(Prefs::GetInt("received_progress", 0), 1);
  const int gold = hub().Gold();
  ClaimPopup();
  EXPECT_EQ(hub().Gold(), gold + ShippedTable()[0].quantity);
}

TEST_F(DailyReward, WeeksFollowEachOtherAndTheFifthIsTheFirstAgain) {
  OpenWithSixWon();
  const auto table = ShippedTable();
  DateTime today = DateTime::FromYmdHms(2026, 3, 2, 10, 0, 0);
  for (int claim = 0; claim < 36; ++claim) {
    SCOPED_TRACE("claim " + std::to_string(claim + 1));
    const int week = claim / 7, day = claim % 7 + 1;
    if (claim > 0) {
      // Missed days do not matter: every other claim skips a day.
      today = today.AddDays(claim % 2 == 0 ? 2 : 1);
      SetLocal(today);
      ASSERT_TRUE(DailyRewardController::CanClaimReward());
      OpenPanel();
    }
    ASSERT_NE(RewardPanel(), nullptr);
    for (int d = 1; d <= 7; ++d) {
      DailyBtnController* button = Day(d);
      ASSERT_NE(button, nullptr);
      const Entry& e = table[(week % 4) * 7 + d - 1];
      EXPECT_EQ(button->quantityLabelText->text, "x" + std::to_string(e.quantity)) << "day " << d;
      EXPECT_EQ(button->highlightSprite->activeSelf(), d == day);
      EXPECT_EQ(button->tickIconSprite->activeSelf(), d < day);
      EXPECT_EQ(button->quantityLabelText->gameObject()->activeSelf(), d >= day);
    }
    ASSERT_TRUE(TapDay(day));
    EXPECT_EQ(Prefs::GetInt("received_progress", -1), day % 7);
    EXPECT_EQ(Prefs::GetInt("weekly_reward_progress", 0), (claim + 1) / 7);
    EXPECT_EQ(Prefs::GetInt("last_received_date", 0), today.DayOfYear());
    ClaimPopup();
  }
}

TEST_F(DailyReward, TheClaimFollowsTheLocalDayOfTheYear) {
  struct Case {
    const char* name;
    DateTime claimed, later;
    bool open;
  };
  const Case cases[] = {
      {"the same day, later", DateTime::FromYmdHms(2026, 3, 2, 0, 5, 0), DateTime::FromYmdHms(2026, 3, 2, 23, 55, 0),
       false},
      {"31 December, then 1 January", DateTime::FromYmdHms(2026, 12, 31, 22, 0, 0),
       DateTime::FromYmdHms(2027, 1, 1, 0, 1, 0), true},
      {"31 December of a leap year, then 1 January", DateTime::FromYmdHms(2028, 12, 31, 12, 0, 0),
       DateTime::FromYmdHms(2029, 1, 1, 12, 0, 0), true},
      {"the same day a year later", DateTime::FromYmdHms(2026, 3, 2, 10, 0, 0),
       DateTime::FromYmdHms(2027, 3, 2, 10, 0, 0), false},
      {"the next day", DateTime::FromYmdHms(2026, 3, 2, 23, 59, 0), DateTime::FromYmdHms(2026, 3, 3, 0, 0, 0), true},
  };
  Win(6);
  OpenMenu();
  Settle();
  CloseRewardPanels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("received_progress", 3);
    Prefs::SetInt("last_received_date", -1);
    SetLocal(c.claimed);
    OpenPanel();
    ASSERT_TRUE(TapDay(4));
    ClaimPopup();
    SetLocal(c.later);
    EXPECT_EQ(DailyRewardController::CanClaimReward(), c.open);
    OpenPanel();
    EXPECT_EQ(RewardPanel() != nullptr, c.open);
    CloseRewardPanels();
  }
}

TEST_F(DailyReward, ALocalClockAheadOfUtcDecidesTheDay) {
  // 23:30 UTC on 1 March is already 2 March at UTC+1.
  Win(6);
  Prefs::SetInt("last_received_date", 60);
  world.h().clock().SetLocalOffsetMinutes(60);
  SetLocal(DateTime::FromYmdHms(2026, 3, 1, 23, 30, 0));
  EXPECT_TRUE(DailyRewardController::CanClaimReward());
  world.h().clock().SetLocalOffsetMinutes(0);
  EXPECT_FALSE(DailyRewardController::CanClaimReward());
}

TEST_F(DailyReward, ShortOrUnreadableTablesGiveShortWeeks) {
  struct Case {
    const char* name;
    std::string table;
    int week;
    size_t buttons;
  };
  const Case cases[] = {
      {"three entries",
       R"({"DailyReward":[{"ItemID":100400,"Quantity":1},{"ItemID":100500,"Quantity":2},)"
       R"({"ItemID":100600,"Quantity":3}]})",
       0, 3},
      {"ten entries, second week",
       R"({"DailyReward":[)" +
           [] {
             std::string s;
             for (int i = 0; i < 10; ++i)
               s += std::string(i ? "," : "") + R"({"ItemID":100400,"Quantity":)" + std::to_string(i) + "}";
             return s;
           }() +
           "]}",
       1, 3},
      {"empty", R"({"DailyReward":[]})", 0, 0},
      {"unreadable", R"({"DailyReward":[{)", 0, 0},
  };
  Win(6);
  OpenMenu();
  Settle();
  CloseRewardPanels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.WriteAsset("daily_reward_data", c.table);
    Prefs::SetInt("weekly_reward_progress", c.week);
    OpenPanel();
    ASSERT_NE(RewardPanel(), nullptr);
    EXPECT_EQ(RewardPanel()->gameObject()->GetComponentsInChildren<DailyBtnController>().size(), c.buttons);
    RewardPanel()->OnHide();
    world.h().Advance(0.3);
  }
  EXPECT_TRUE(engine::Log::Contains("Definition \"daily_reward_data\" does not read"));
}

TEST_F(DailyReward, ADayPaysItsKindAndAnUnknownIdPaysNothing) {
  struct Case {
    int id, quantity;
    std::string picture;
    std::string record;  // gold ruby minutes after the claim, from 0 0 0
    int puddings, secondChances;
  };
  const Case cases[] = {
      {100400, 250, "RewardGold", "250 0 0", 0, 0},
      {100500, 7, "RewardRuby", "0 7 0", 0, 0},
      {100600, 30, "RewardUnlimitedEnergy", "0 0 30", 0, 0},
      {Pudding, 2, "ItemPudding", "0 0 0", 2, 0},
      {IceCream, 1, "ItemIceCream", "0 0 0", 0, 0},
      {SecondChance, 3, "ItemSecondChance", "0 0 0", 0, 3},
      {424242, 99, "RewardGold", "0 0 0", 0, 0},
  };
  Win(6);
  OpenMenu();
  Settle();
  CloseRewardPanels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    hub().SetGold(0);
    hub().SetRuby(0);
    hub().SetUnlimitedEnergyDuration(0);
    const int puddings = hub().GetItemQuantity(Pudding), chances = hub().GetItemQuantity(SecondChance);
    world.WriteAsset("daily_reward_data", R"({"DailyReward":[{"ItemID":)" + std::to_string(c.id) + R"(,"Quantity":)" +
                                              std::to_string(c.quantity) + "}]}");
    Prefs::SetInt("weekly_reward_progress", 0);
    Prefs::SetInt("received_progress", 0);
    Prefs::SetInt("last_received_date", -1);
    OpenPanel();
    ASSERT_NE(Day(1), nullptr);
    EXPECT_EQ(Day(1)->itemSprite->sprite, c.picture);
    ASSERT_TRUE(TapDay(1));
    ClaimPopup();
    EXPECT_EQ(Record(), c.record);
    EXPECT_EQ(hub().GetItemQuantity(Pudding) - puddings, c.puddings);
    EXPECT_EQ(hub().GetItemQuantity(SecondChance) - chances, c.secondChances);
  }
}

class DailyRewardNoVideo : public DailyTest {
 public:
  DailyRewardNoVideo() : DailyTest({{"x2Daily", 0, 0}, {"default", 5, 0}}) {}
};

TEST_F(DailyRewardNoVideo, ThePopupOffersNoDoubling) {
  Win(6);
  OpenMenu();
  Settle();
  ASSERT_NE(Day(1), nullptr);
  EXPECT_FALSE(Day(1)->canDoubleReward);
  ASSERT_TRUE(TapDay(1));
  EXPECT_FALSE(reward->videoRewardBtn->gameObject()->activeInHierarchy());
}

TEST_F(DailyReward, WithTheVideoAllowedThePopupOffersDoubling) {
  OpenWithSixWon();
  ASSERT_NE(Day(1), nullptr);
  EXPECT_TRUE(Day(1)->canDoubleReward);
  ASSERT_TRUE(TapDay(1));
  EXPECT_TRUE(reward->videoRewardBtn->gameObject()->activeInHierarchy());
}

TEST_F(DailyReward, NothingBeforeSixIsWon) {
  Win(5);
  OpenMenu();
  Settle();
  EXPECT_EQ(RewardPanel(), nullptr);
  EXPECT_TRUE(DailyRewardController::CanClaimReward());
}

}  // namespace
