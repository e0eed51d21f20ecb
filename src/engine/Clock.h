// Wall-clock time. DateTime counts 100 ns ticks from 0001-01-01 00:00 like the saved records
// do; the clock behind Clock::Get() can be swapped so tests and tools choose "now".
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct DateTime {
  int64_t ticks = 0;

  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;
  // 1970-01-01 00:00, where Unix time starts.
  static constexpr int64_t UnixEpochTicks = 621355968000000000;

  static DateTime FromYmdHms(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
  static DateTime FromUnixMicroseconds(int64_t microseconds);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;  // 1..366
  int DayOfWeek() const;  // 0 = Sunday
  // Midnight of the same day.
  DateTime Date() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  DateTime AddTicks(int64_t delta) const { return DateTime{ticks + delta}; }
  // Positive when this is later than earlier.
  double TotalSecondsSince(DateTime earlier) const;

  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;

  auto operator<=>(const DateTime&) const = default;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() = 0;
  // Local time of the device.
  virtual DateTime Now() = 0;
};

class SystemClock : public IClock {
 public:
  DateTime UtcNow() override;
  DateTime Now() override;
};

// A clock that only moves when told to; its local time is UTC plus a fixed offset.
class ManualClock : public IClock {
 public:
  ManualClock() = default;
  explicit ManualClock(DateTime utc) : utc_(utc) {}

  DateTime UtcNow() override { return utc_; }
  DateTime Now() override { return utc_.AddTicks(int64_t{offsetMinutes_} * DateTime::TicksPerMinute); }

  void Set(DateTime utc) { utc_ = utc; }
  void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }
  void SetLocalOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

 private:
  DateTime utc_ = DateTime::FromYmdHms(2024, 1, 1, 0, 0, 0);
  int offsetMinutes_ = 0;
};

// The clock every piece of game code reads; a SystemClock unless one was set.
class Clock {
 public:
  static IClock& Get();
  static void Set(std::shared_ptr<IClock> clock);
  static void Reset();
};

}  // namespace engine
