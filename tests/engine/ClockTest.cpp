/*
 * Pins down the calendar arithmetic of DateTime and the two clocks that hand such values out.
 * Dates are built from fields, then read back, shifted and compared as text or ticks. The clock
 * tests swap a hand-driven clock into the global Clock and take it out again, then hold the system
 * clock's local time against its UTC time.
 */
#include "engine/Clock.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

TEST(DateTime, CalendarFieldsRoundTrip) {
  struct Case {
    int y, m, d, h, mi, s, ms, dayOfYear, dayOfWeek;
  };
  // Days of the year count from 1 and days of the week from Sunday as 0, so 2000-12-31 is day 366
  // and weekday 0.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 1, 1},              // the first tick, a Monday
      {1970, 1, 1, 0, 0, 0, 0, 1, 4},           // Thursday
      {2000, 2, 29, 12, 30, 15, 250, 60, 2},    // 400-year leap day
      {2000, 12, 31, 23, 59, 59, 999, 366, 0},  // leap year's last day
      {1900, 3, 1, 0, 0, 0, 0, 60, 4},          // 1900 has no Feb 29
      {2023, 12, 31, 8, 0, 0, 0, 365, 0},
      {2024, 3, 1, 0, 0, 0, 0, 61, 5},
      {9999, 12, 31, 23, 59, 59, 999, 365, 5},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromYmdHms(c.y, c.m, c.d, c.h, c.mi, c.s, c.ms);
    SCOPED_TRACE(t.ToString());
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.Millisecond(), c.ms);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
  }
}

TEST(DateTime, TicksMatchTheDotNetCount) {
  EXPECT_EQ(DateTime::FromYmdHms(1, 1, 1, 0, 0, 0).ticks, 0);
  EXPECT_EQ(DateTime::FromYmdHms(1970, 1, 1, 0, 0, 0).ticks, DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromYmdHms(2024, 5, 17, 10, 20, 30, 400).ticks, 638515380304000000);
}

TEST(DateTime, ArithmeticAndText) {
  const DateTime t = DateTime::FromYmdHms(2023, 12, 31, 23, 59, 30);
  EXPECT_EQ(t.AddSeconds(45).ToString(), "2024-01-01 00:00:15");
  // 31 days lead from December 31 to January 31, and the other 29 to February 29, which 2024 has.
  EXPECT_EQ(t.AddDays(60).ToString(), "2024-02-29 23:59:30");
  EXPECT_EQ(t.AddDays(-0.5).ToString(), "2023-12-31 11:59:30");
  // A tick is 100 nanoseconds, so 0.0001 seconds make 1000 ticks.
  EXPECT_EQ(t.AddSeconds(0.0001).ticks - t.ticks, 1000);
  EXPECT_DOUBLE_EQ(t.AddDays(1).TotalSecondsSince(t), 86400.0);
  EXPECT_DOUBLE_EQ(t.TotalSecondsSince(t.AddSeconds(2.5)), -2.5);
  EXPECT_LT(t, t.AddSeconds(1));
  EXPECT_EQ(t.Date().ToString(), "2023-12-31 00:00:00");
}

TEST(ManualClock, MovesOnlyWhenToldAndAppliesTheLocalOffset) {
  // The test keeps its own pointer, since IClock is used here only for reading and the time is
  // moved through ManualClock.
  auto manual = std::make_shared<ManualClock>(DateTime::FromYmdHms(2024, 2, 28, 23, 0, 0));
  Clock::Set(manual);
  IClock& clock = Clock::Get();
  manual->SetLocalOffsetMinutes(90);
  EXPECT_EQ(clock.UtcNow().ToString(), "2024-02-28 23:00:00");
  // 23:00 plus 90 minutes crosses midnight into the leap day, while UtcNow stays as it was.
  EXPECT_EQ(clock.Now().ToString(), "2024-02-29 00:30:00");
  manual->Advance(3600);
  EXPECT_EQ(clock.UtcNow().ToString(), "2024-02-29 00:00:00");
  manual->SetLocalOffsetMinutes(-420);
  // UTC stands at midnight on the 29th, and 420 minutes less is 17:00 the day before.
  EXPECT_EQ(clock.Now().ToString(), "2024-02-28 17:00:00");
  manual->Set(DateTime::FromYmdHms(2030, 1, 1, 0, 0, 0));
  EXPECT_EQ(clock.UtcNow().Year(), 2030);
  // The clock is global, so without this later tests would go on reading the year 2030.
  Clock::Reset();
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Get()), nullptr);
}

TEST(SystemClock, LocalAndUtcDifferByWholeMinutesOfAnOffset) {
  SystemClock clock;
  const DateTime utc = clock.UtcNow();
  const DateTime local = clock.Now();
  EXPECT_GT(utc.Year(), 2020);
  // Offsets are whole minutes, at most 14 hours; the two reads are a moment apart.
  const double offset = local.TotalSecondsSince(utc);
  EXPECT_LE(std::abs(offset), 14 * 3600 + 1);
  // The remainder is the signed distance to the nearest whole minute. An offset of 7199.999
  // seconds gives -0.001, where a plain modulo would give almost 60 and fail.
  const double fromWholeMinute = std::remainder(offset, 60.0);
  EXPECT_LT(std::abs(fromWholeMinute), 1.0);
}
