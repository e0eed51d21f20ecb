// A whole run as the scripted player plays it when the daily reward is due:
// with 1-1 to 1-6 won it claims day 1 at the first screen of the menu and
// plays on; a second run on the same day claims nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunFiles.h"
#include "app/Runner.h"
#include "engine/Clock.h"
#include "engine/Json.h"

namespace {

// A whole-number preference of the run's store, or `def`.
int IntPref(const std::filesystem::path& dir, const std::string& key, int def) {
  std::ifstream in(dir / "prefs.json");
  const engine::Json prefs = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  return prefs.contains(key) ? prefs[key]["v"].get<int>() : def;
}

size_t Count(const std::string& log, const std::string& text) {
  size_t n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

TEST(DailyRun, SixWonClaimsDayOneOnceAndASecondRunThatDayClaimsNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvenari-daily-run";
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.seconds = 60;
  ASSERT_EQ(app::Run(o), 0);
  std::string err;
  std::optional<GameData> record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  for (int id = 1; id <= 6; ++id) record->SetLevelState(1, id, 1);
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "data.dat", engine::EncodeNrbfString(engine::ToJsonText(*record))));
  std::filesystem::remove(dir / "log.txt");

  o.seconds = 30;
  ASSERT_EQ(app::Run(o), 0);
  std::string log = runfiles::ReadLog(dir);
  EXPECT_EQ(Count(log, "(claims day 1 of the daily reward)"), 1u) << log.substr(0, 4000);
  EXPECT_NE(log.find("(takes the reward)", log.find("(claims day 1 of the daily reward)")), std::string::npos);
  EXPECT_NE(log.find("(plays level 1_7)"), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  EXPECT_EQ(IntPref(dir, "received_progress", -1), 1);
  EXPECT_EQ(IntPref(dir, "weekly_reward_progress", 0), 0);
  EXPECT_EQ(IntPref(dir, "last_received_date", -1), engine::SystemClock().Now().DayOfYear());

  std::filesystem::remove(dir / "log.txt");
  o.seconds = 10;
  ASSERT_EQ(app::Run(o), 0);
  log = runfiles::ReadLog(dir);
  EXPECT_EQ(log.find("of the daily reward"), std::string::npos);
  EXPECT_EQ(IntPref(dir, "received_progress", -1), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
