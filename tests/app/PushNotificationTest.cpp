#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/PushNotification.h"
#include "app/TitleFixture.h"
#include "engine/Json.h"
#include "platform/LocalNotifications.h"

namespace {

using titletest::TitleWorld;

// A notification cut down to what the table compares. The defaulted equality lets whole vectors be
// compared, so a wrong order or an extra entry fails too.
struct Sent {
  std::string kind;
  long long delay;
  bool operator==(const Sent&) const = default;
};

// GoogleTest finds this through argument-dependent lookup and prints a failing entry as
// DailyMorning@3000 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& s) { return os << s.kind << "@" << s.delay; }

struct ScheduleCase {
  // Becomes the end of the generated test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  int hour, minute;
  // With 5 no energy notification is expected. The rows with less fit 1800 s for each energy below
  // 5: 2 gives 3 * 1800 = 5400 s.
  int energy;
  std::vector<Sent> expected;
};

// Seconds in an hour and in a day. From 07:10 the slot at noon is 4 * H + 50 * 60 = 17400 s away.
constexpr long long H = 3600, D = 86400;

class NotificationSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(NotificationSchedule, PlansTheSixSlotsFromTheLocalClock) {
  const ScheduleCase& c = GetParam();
  TitleWorld world(0);
  world.hub().LoadLocalData();
  // Energy and clock are both set after the load and before planning, so that the plan is made
  // from the row's values and not from the loaded ones.
  world.hub().GetGameData().energy = c.energy;
  world.h.clock().Set(engine::DateTime::FromYmdHms(2024, 3, 10, c.hour, c.minute, 0));
  auto* push = engine::Object::FindObjectOfType<PushNotification>(true);
  ASSERT_NE(push, nullptr);
  push->SetUpNotification();

  std::vector<Sent> sent;
  for (const platform::LocalNotification& n : world.notifications->scheduled()) {
    sent.push_back({n.kind, n.delaySeconds});
    EXPECT_EQ(n.style, "Normal");
    // Both keys are built from the kind, so a slot taken over by the energy notification must
    // change its texts as well: PushNotificationType_Energ_title.
    EXPECT_EQ(n.title, "PushNotificationType_" + n.kind + "_title");
    EXPECT_EQ(n.text, "PushNotificationType_" + n.kind + "_des");
  }
  EXPECT_EQ(sent, c.expected);
  EXPECT_EQ(world.notifications->cancelCount(), 1) << "everything earlier is cancelled first";

  // A repeated call has to leave the first plan standing: it may neither double the list nor empty
  // it.
  push->SetUpNotification();
  EXPECT_EQ(world.notifications->cancelCount(), 1) << "the second call cancels nothing";
  EXPECT_EQ(world.notifications->scheduled().size(), c.expected.size()) << "and schedules nothing";
}

// Counted back onto the clock, the daily slots are 08:00, 12:00 and 19:00. At 20:00 all three have
// passed, so each moves to tomorrow: 12 * H is the next 08:00. The Next slots fall on later days,
// again at 08:00 or 12:00. At 08:30 DailyMorning and Next12hour are both expected at the same
// moment, 86400 - 1800 = 84600 s.
INSTANTIATE_TEST_SUITE_P(
    Times, NotificationSchedule,
    ::testing::Values(ScheduleCase{"At0710",
                                   7,
                                   10,
                                   5,
                                   {{"DailyMorning", 50 * 60},
                                    {"DailyLogin", 4 * H + 50 * 60},
                                    {"DailyNight", 11 * H + 50 * 60},
                                    {"Next12hour", D + 50 * 60},
                                    {"Next24Hour", 2 * D + 4 * H + 50 * 60},
                                    {"Next48hour", 3 * D + 50 * 60}}},
                      ScheduleCase{"At2000",
                                   20,
                                   0,
                                   5,
                                   {{"DailyMorning", 12 * H},
                                    {"DailyLogin", 16 * H},
                                    {"DailyNight", 23 * H},
                                    {"Next12hour", D + 12 * H},
                                    {"Next24Hour", 2 * D + 16 * H},
                                    {"Next48hour", 3 * D + 12 * H}}},
                      // 09:30 lies near no slot: the energy notification is not sent at all.
                      ScheduleCase{"OneEnergyAt0730",
                                   7,
                                   30,
                                   1,
                                   {{"DailyMorning", 30 * 60},
                                    {"DailyLogin", 4 * H + 30 * 60},
                                    {"DailyNight", 11 * H + 30 * 60},
                                    {"Next12hour", D + 30 * 60},
                                    {"Next24Hour", 2 * D + 4 * H + 30 * 60},
                                    {"Next48hour", 3 * D + 30 * 60}}},
                      // 5400 s against the morning slot's 3600 s: exactly 1800 apart is not near.
                      ScheduleCase{"TwoEnergyAt0700",
                                   7,
                                   0,
                                   2,
                                   {{"DailyMorning", H},
                                    {"DailyLogin", 5 * H},
                                    {"DailyNight", 12 * H},
                                    {"Next12hour", D + H},
                                    {"Next24Hour", 2 * D + 5 * H},
                                    {"Next48hour", 3 * D + H}}},
                      // 1740 s apart: the energy notification takes the morning slot.
                      ScheduleCase{"TwoEnergyAt0659",
                                   6,
                                   59,
                                   2,
                                   {{"Energ", 5400},
                                    {"DailyLogin", 5 * H + 60},
                                    {"DailyNight", 12 * H + 60},
                                    {"Next12hour", D + H + 60},
                                    {"Next24Hour", 2 * D + 5 * H + 60},
                                    {"Next48hour", 3 * D + H + 60}}},
                      // Within the morning's cut-off hour its 08:00 has passed: tomorrow 08:00, never a past time.
                      ScheduleCase{"At0830",
                                   8,
                                   30,
                                   5,
                                   {{"DailyMorning", D - 30 * 60},
                                    {"DailyLogin", 3 * H + 30 * 60},
                                    {"DailyNight", 10 * H + 30 * 60},
                                    {"Next12hour", D - 30 * 60},
                                    {"Next24Hour", 2 * D + 3 * H + 30 * 60},
                                    {"Next48hour", 3 * D - 30 * 60}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationRecord, ARunWritesItsScheduleToTheDataFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("tolvenari-notification-record-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::RecordingNotifications service(dir / "notifications.json");
  service.CancelAll();
  platform::LocalNotification morning;
  morning.kind = "DailyMorning";
  morning.delaySeconds = 42;
  service.Send(morning);
  std::ifstream in(dir / "notifications.json");
  const auto written = nlohmann::json::parse(in);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["kind"], "DailyMorning");
  EXPECT_EQ(written[0]["delaySeconds"], 42);
  std::filesystem::remove_all(dir);
}

}  // namespace
