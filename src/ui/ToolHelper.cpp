#include "ui/ToolHelper.h"

#include <cmath>

namespace {
// A component that is at least 1 as two digits, else "00".
std::string TwoDigits(long long value) {
  if (value < 1) return "00";
  return (value <= 9 ? "0" : "") + std::to_string(value);
}
}  // namespace

std::string ToolHelper::GetTextTime(double sec, bool /*isOfflineReward*/) {
  // Components of a signed span truncate towards zero, as a time span's do,
  // so every component of a negative span is below 1.
  const long long ms = std::llround(sec * 1000.0);
  const long long totalSeconds = ms / 1000;
  const long long hours = (totalSeconds / 3600) % 24;
  const long long minutes = (totalSeconds / 60) % 60;
  const long long seconds = totalSeconds % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
