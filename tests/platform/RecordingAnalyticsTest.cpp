/*
 * Checks that RecordingAnalytics keeps events, user properties and the user id in memory and, when
 * given a folder, also writes each call as one JSON line to analytics.jsonl. A shared sample is
 * sent through the recorder, then compared with the in-memory lists or with the file read back.
 * The file tests destroy the recorder before they read, so that the file is closed and complete.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "platform/Analytics.h"

namespace {

using platform::AnalyticsParam;
using platform::RecordedEvent;
using platform::RecordedUserProperty;
using platform::RecordingAnalytics;
using ::testing::ElementsAre;

// Mixes events with two values of the same property, so a recorder that sorted, grouped or merged
// its entries would be caught. The parameters cover text, an integer and a fraction, and the last
// event has none.
void SendSample(RecordingAnalytics& analytics) {
  analytics.LogEvent("spend_virtual_currency",
                     {{"virtual_currency_name", "ruby"}, {"value", int64_t{40}}, {"item_name", "buy_energy"}});
  analytics.SetUserProperty("days_played", "1");
  analytics.LogEvent("level_win", {{"source", "3_12_1"}, {"play_time", 81.25}});
  analytics.SetUserProperty("days_played", "2");
  analytics.LogEvent("empty", {});
}

// The parser throws on a line that is not complete JSON, so an object spread over several lines
// fails the test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(RecordingAnalytics, KeepsEventsAndPropertiesInOrder) {
  RecordingAnalytics analytics;
  SendSample(analytics);
  analytics.SetUserId("user-7");

  EXPECT_THAT(
      analytics.events(),
      ElementsAre(
          RecordedEvent{"spend_virtual_currency",
                        {{"virtual_currency_name", "ruby"}, {"value", int64_t{40}}, {"item_name", "buy_energy"}}},
          RecordedEvent{"level_win", {{"source", "3_12_1"}, {"play_time", 81.25}}}, RecordedEvent{"empty", {}}));
  EXPECT_TRUE(std::holds_alternative<int64_t>(analytics.events()[0].params[1].value));
  EXPECT_THAT(analytics.userProperties(),
              ElementsAre(RecordedUserProperty{"days_played", "1"}, RecordedUserProperty{"days_played", "2"}));
  // The list keeps both values, while the lookup gives the latest. A property never set gives
  // nullopt.
  EXPECT_EQ(analytics.userProperty("days_played"), "2");
  EXPECT_EQ(analytics.userProperty("retent_type"), std::nullopt);
  EXPECT_EQ(analytics.userId(), "user-7");
}

TEST(RecordingAnalytics, WritesOneJsonObjectALineAndAppendsAcrossRuns) {
  platform_test::TempFolder temp;
  // Two levels that the test does not create, so the recorder has to make both.
  const auto folder = temp.path() / "logs" / "run";
  {
    RecordingAnalytics analytics(folder);
    SendSample(analytics);
  }
  {
    // A second recorder on the same folder must add to the file: five lines from the sample and
    // one from here make six.
    RecordingAnalytics analytics(folder);
    analytics.SetUserId("user-7");
  }

  const auto lines = ReadLines(folder / "analytics.jsonl");
  using nlohmann::json;
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], json::parse(R"({"event":"spend_virtual_currency",
        "params":[["virtual_currency_name","ruby"],["value",40],["item_name","buy_energy"]]})"));
  // The comparison above treats 40 and 40.0 as equal, so the kind of number needs its own check.
  EXPECT_TRUE(lines[0]["params"][1][1].is_number_integer());
  EXPECT_EQ(lines[1], json::parse(R"({"user_property":"days_played","value":"1"})"));
  EXPECT_EQ(lines[2], json::parse(R"({"event":"level_win","params":[["source","3_12_1"],["play_time",81.25]]})"));
  EXPECT_TRUE(lines[2]["params"][1][1].is_number_float());
  EXPECT_EQ(lines[3], json::parse(R"({"user_property":"days_played","value":"2"})"));
  EXPECT_EQ(lines[4], json::parse(R"({"event":"empty","params":[]})"));
  EXPECT_EQ(lines[5], json::parse(R"({"user_id":"user-7"})"));
}

TEST(RecordingAnalytics, TextThatIsNotUtf8IsWrittenWithReplacements) {
  platform_test::TempFolder temp;
  {
    RecordingAnalytics analytics(temp.path());
    // The byte 0xFF never occurs in UTF-8, and 0xC3 below opens a two-byte character that is cut
    // short. Each must come back as U+FFFD, the bytes EF BF BD, with the text around it kept.
    analytics.LogEvent("screen", {{"source", "Desk\xfftop"}});
    analytics.SetUserProperty("device", "\xc3");
    analytics.SetUserId("user-\xff");
  }
  const auto lines = ReadLines(temp.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["params"][0][1], "Desk\xEF\xBF\xBDtop");
  EXPECT_EQ(lines[1]["value"], "\xEF\xBF\xBD");
  EXPECT_EQ(lines[2]["user_id"], "user-\xEF\xBF\xBD");
}

TEST(RecordingAnalytics, UnwritableFolderStillRecordsInMemory) {
  platform_test::TempFolder temp;
  // A regular file already has this name, so no folder can be made there. The recorder must carry
  // on without its file instead of throwing.
  const auto notAFolder = temp.Write("occupied", "a file where the folder should be");
  RecordingAnalytics analytics(notAFolder);
  SendSample(analytics);
  EXPECT_EQ(analytics.events().size(), 3u);
}

}  // namespace
