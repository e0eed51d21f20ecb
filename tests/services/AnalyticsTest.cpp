/*
 * Compares what the game's analytics calls hand to the service with the exact events expected. A
 * table lists each call with its event, whether it is delayed and whether testers send it too; one
 * test runs the whole table for players and testers, with game time frozen and then running. Sent
 * turns the recorded events into text lines, so a wrong name, order, value or type shows in the
 * failure message. Two smaller tests cover the moment the tester rule is asked and the format of
 * level names.
 */
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "platform/Analytics.h"
#include "services/ServicesFixture.h"

namespace {

using servicestest::ServicesFixture;

// What the analytics service was given, one line each, text values quoted and
// integers bare so that a value of the wrong type shows.
std::vector<std::string> Sent(const platform::RecordingAnalytics& analytics) {
  std::vector<std::string> out;
  // Events come first and user properties after them, whatever the order of the calls. That does
  // not matter to the table, as each row sends one or the other.
  for (const auto& event : analytics.events()) {
    std::string line = event.name + "(";
    for (size_t i = 0; i < event.params.size(); ++i) {
      const auto& param = event.params[i];
      line += (i ? ", " : "") + param.name + "=";
      // The stored type decides the form: an integer 50 prints as 50, a text as "50" in quotes and
      // a floating-point value with the word float before it, so the right number in the wrong
      // type still fails.
      if (auto* text = std::get_if<std::string>(&param.value)) line += "\"" + *text + "\"";
      else if (auto* whole = std::get_if<int64_t>(&param.value)) line += std::to_string(*whole);
      else line += "float " + std::to_string(std::get<double>(param.value));
    }
    out.push_back(line + ")");
  }
  for (const auto& property : analytics.userProperties())
    out.push_back(property.name + " := \"" + property.value + "\"");
  return out;
}

// One row of the table: the call to make, the line Sent should give for it, and the two rules that
// decide when and for whom it goes out.
struct Operation {
  const char* name;
  std::function<void(APIController&)> call;
  std::string sent;
  bool delayed;  // 0.1 s of game time later
  bool testerSends;
};

// Delay and tester rule are independent. The first purchase is delayed but not sent for testers,
// while a user property is sent at once and for testers as well.
const std::vector<Operation> kOperations = {
    {"earn ruby", [](APIController& a) { a.LogEventEarnRuby(50, "reward"); },
     R"(earn_virtual_currency(virtual_currency_name="ruby", value=50, item_name="reward"))", false, false},
    {"spend ruby", [](APIController& a) { a.LogEventSpentRuby(40, "buy_energy"); },
     R"(spend_virtual_currency(virtual_currency_name="ruby", value=40, item_name="buy_energy"))", false, false},
    {"earn gold", [](APIController& a) { a.LogEventEarnGold(200, "win_level"); },
     R"(earn_virtual_currency(virtual_currency_name="gold", value=200, item_name="win_level"))", false, false},
    {"spend gold, empty source", [](APIController& a) { a.LogEventSpentGold(300, ""); },
     R"(spend_virtual_currency(virtual_currency_name="gold", value=300, item_name=""))", false, false},
    {"level start", [](APIController& a) { a.LogEventLevelStart("3_12_1"); }, R"(level_start(level_name="3_12_1"))",
     true, true},
    {"level end", [](APIController& a) { a.LogEventLevelEnd("3_12_1"); }, R"(level_end(level_name="3_12_1"))", true,
     true},
    {"level win", [](APIController& a) { a.LogEventLevelWin("3_12_1", "83.25"); },
     R"(level_win(source="3_12_1", play_time="83.25"))", false, false},
    {"level lose", [](APIController& a) { a.LogEventLevelLose("3_12_1", "120.5"); },
     R"(level_lose(source="3_12_1", play_time="120.5"))", false, false},
    {"booster used", [](APIController& a) { a.LogEventUseItem("Double Coin", "1_4_0"); },
     R"(booster_used(source="Double Coin", level_name="1_4_0"))", false, false},
    {"ad shown, lower-cased", [](APIController& a) { a.LogEventShowAds("Win"); }, R"(ads_show(source="win"))", false,
     false},
    {"shop purchase", [](APIController& a) { a.LogEventShopBuySuccess("shop_full_inhome", "ruby_pack_2"); },
     R"(shop_inapp_success(source="shop_full_inhome", item_name="ruby_pack_2"))", true, true},
    {"first purchase", [](APIController& a) { a.FirstIAPEvent("ruby_pack_2", "1_3_0"); },
     R"(first_inapp(level_name="1_3_0", source="ruby_pack_2"))", true, false},
    {"user property", [](APIController& a) { a.SetProperty("Chapter", "3"); }, R"(Chapter := "3")", false, true},
    {"paying type", [](APIController& a) { a.LogPayingType(); }, R"(paying_type := "i10")", true, true},
};

class AnalyticsOperations : public ServicesFixture {};

TEST_F(AnalyticsOperations, EachSendsItsEventWhenItShould) {
  for (bool tester : {false, true}) {
    for (const Operation& op : kOperations) {
      SCOPED_TRACE(std::string(op.name) + (tester ? " (tester)" : ""));
      // A new recorder for each round, so an event from an earlier row cannot count for this one.
      analytics = std::make_shared<platform::RecordingAnalytics>();
      platform::Services::SetAnalytics(analytics);
      // The flag is set before the call because that is when the rule can be asked.
      hub->isTester = tester;
      const std::vector<std::string> expected =
          tester && !op.testerSends ? std::vector<std::string>{} : std::vector<std::string>{op.sent};

      // Frozen, as under a modal panel: the delayed ones wait, however long.
      engine::Time::SetTimeScale(0);
      op.call(*api);
      if (!op.delayed) {
        EXPECT_EQ(Sent(*analytics), expected);
        // Leaves game time frozen, which is harmless: the next round freezes it again, and delayed
        // rows set the scale back to 1 themselves.
        continue;
      }
      h.Step(120);
      EXPECT_EQ(Sent(*analytics), std::vector<std::string>{});
      engine::Time::SetTimeScale(1);
      // Five steps do not yet make 0.1 s of game time and the sixth does. The 120 frozen steps
      // before them must not count towards it.
      h.Step(5);
      EXPECT_EQ(Sent(*analytics), std::vector<std::string>{}) << "sent before 0.1 s of game time";
      h.Step(1);
      EXPECT_EQ(Sent(*analytics), expected);
      // Shows that the delayed event is sent once and does not repeat.
      h.Step(30);
      EXPECT_EQ(Sent(*analytics), expected);
    }
  }
}

TEST_F(AnalyticsOperations, FirstPurchaseAsksTheTesterRuleWhenCalled) {
  api->FirstIAPEvent("ruby_pack_2", "1_3_0");
  // Set between the call and the delayed sending. The event still goes out, so the flag was read
  // at the call; reading it at sending time would drop the event.
  hub->isTester = true;
  h.Step(6);
  EXPECT_EQ(Sent(*analytics), std::vector<std::string>{R"(first_inapp(level_name="1_3_0", source="ruby_pack_2"))"});
}

TEST(LevelNames, ChapterLevelAndStateJoined) {
  EXPECT_EQ(APIController::LevelName(3, 12, 1), "3_12_1");
  // A state of 0 is written out like any other, so the name keeps its three parts.
  EXPECT_EQ(APIController::LevelName(1, 1, 0), "1_1_0");
}

}  // namespace
