/*
 * Both functions write the stamp and the duration as a pair, because the seconds left only mean
 * something relative to their stamp.
 */
#include "services/VideoRewardCooldown.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/DataController.h"

int UpdateVideoRewardCooldown() {
  DataController* hub = DataController::Instance();
  if (!hub) return 0;
  const double now = DataController::NowStamp();
  const auto elapsed = static_cast<long long>(std::trunc(now - hub->VideoRewardTimeStamp()));
  // 100 seconds left and a stamp 30 seconds old give 70. The upper bound keeps a stamp far in the
  // future from overflowing the int stored below.
  const long long left = std::clamp(hub->VideoRewardDuration() - elapsed, 0LL, static_cast<long long>(INT_MAX));
  hub->SetVideoRewardDuration(static_cast<int>(left));
  hub->SetVideoRewardTimeStamp(now);
  return hub->VideoRewardDuration();
}

void RestartVideoRewardCooldown(int seconds) {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  hub->SetVideoRewardTimeStamp(DataController::NowStamp());
  hub->SetVideoRewardDuration(seconds);
}
