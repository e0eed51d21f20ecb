/*
 * Converts between 100 ns tick counts and calendar fields, and holds the clock that the rest of
 * the program reads. Ticks are split into a day number and the ticks within that day, and both
 * splits round down, so they also hold for times before day 0. Two inverse functions map day
 * numbers to year, month and day, and the field getters and ToString go through them. SystemClock
 * turns the platform's time into ticks, while Clock keeps one shared pointer that Set and Reset
 * replace.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// Day 0 is 0001-01-01 of the proleptic Gregorian calendar.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is taken to start in March, which puts the leap day at its very end; January and
  // February therefore count to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to land in the 400-year
  // era below it.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // (153 * m + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for April,
  // 61 for May. For 0001-01-01 it gives 306, which the final - 306 brings to day 0.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // era * 146097 + doe counts from 0000-03-01; 306 days later is 0001-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 306;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil: it undoes the 306-day shift, finds the 400-year era, then the
// year, month and day within it.
constexpr Civil CivilFromDays(int64_t days) {
  const int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999, which gives year 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Maps a day of the March-based year back to its month: day 30 gives 152 / 153 = 0, still March,
  // and day 31 gives 157 / 153 = 1, April.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// These tie the calendar arithmetic to the tick constants at compile time; 1970-01-01 must come
// out as day 719162.
static_assert(DaysFromCivil(1, 1, 1) == 0);
static_assert(DaysFromCivil(1970, 1, 1) * DateTime::TicksPerDay == DateTime::UnixEpochTicks);
static_assert(CivilFromDays(0).year == 1 && CivilFromDays(0).month == 1 && CivilFromDays(0).day == 1);

// Rounds down where / rounds toward zero: FloorDiv(-1, 10) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DayNumber(const DateTime& t) { return FloorDiv(t.ticks, DateTime::TicksPerDay); }
// Lies in 0..TicksPerDay - 1 even for negative ticks, because the day number is rounded down.
int64_t TicksOfDay(const DateTime& t) { return t.ticks - DayNumber(t) * DateTime::TicksPerDay; }

}  // namespace

DateTime DateTime::FromYmdHms(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  assert(year >= 1 && year <= 9999);
  assert(month >= 1 && month <= 12);
  assert(day >= 1 && day <= 31);
  assert(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60);
  assert(millisecond >= 0 && millisecond < 1000);
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime{days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
                  millisecond * TicksPerMillisecond};
}

DateTime DateTime::FromUnixMicroseconds(int64_t microseconds) { return DateTime{UnixEpochTicks + microseconds * 10}; }

int DateTime::Year() const { return CivilFromDays(DayNumber(*this)).year; }
int DateTime::Month() const { return CivilFromDays(DayNumber(*this)).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber(*this)).day; }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(*this) / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(*this) / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(*this) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TicksOfDay(*this) / TicksPerMillisecond % 1000); }

int DateTime::DayOfYear() const {
  const int year = Year();
  return static_cast<int>(DayNumber(*this) - DaysFromCivil(year, 1, 1)) + 1;
}

// The + 7 keeps the remainder from going negative before day 0. For 1970-01-01, 719162 % 7 = 3,
// and one more gives 4, a Thursday.
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((DayNumber(*this) % 7 + 7 + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime{DayNumber(*this) * TicksPerDay}; }

// Rounds to the nearest tick, so 0.1 seconds adds exactly 1000000 ticks despite the inexact
// double.
DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime{ticks + std::llround(seconds * static_cast<double>(TicksPerSecond))};
}

DateTime DateTime::AddDays(double days) const {
  return DateTime{ticks + std::llround(days * static_cast<double>(TicksPerDay))};
}

double DateTime::TotalSecondsSince(DateTime earlier) const {
  return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
  const Civil c = CivilFromDays(DayNumber(*this));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
  return text;
}

DateTime SystemClock::UtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

// Only whole seconds pass through the platform's local-time conversion; the fraction is set aside
// and added back at the end. If the conversion fails, UTC is returned.
DateTime SystemClock::Now() {
  const DateTime utc = UtcNow();
  const int64_t sinceEpoch = utc.ticks - DateTime::UnixEpochTicks;
  // Rounded down so that the fraction added back below is never negative, even before 1970.
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(sinceEpoch, DateTime::TicksPerSecond));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return utc;
  // tm_sec can be 60 on a leap second; the calendar here has none.
  const DateTime wholeSeconds = DateTime::FromYmdHms(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                     local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
  return wholeSeconds.AddTicks(sinceEpoch - static_cast<int64_t>(seconds) * DateTime::TicksPerSecond);
}

namespace {

// Created on first use, so static initialisers elsewhere can already ask for the time.
std::shared_ptr<IClock>& CurrentClock() {
  static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

// The reference is good only until Set or Reset replaces the clock, unless someone else still
// shares it; fetch it anew rather than keep it.
IClock& Clock::Get() { return *CurrentClock(); }

void Clock::Set(std::shared_ptr<IClock> clock) {
  assert(clock);
  CurrentClock() = std::move(clock);
}

void Clock::Reset() { CurrentClock() = std::make_shared<SystemClock>(); }

}  // namespace engine
