#include "platform/DelayedCalls.h"

#include <algorithm>

namespace platform {

namespace {
// Sums of frame times drift by a few ulps; a call due "now" must still run.
constexpr double kDueSlack = 1e-9;
}  // namespace

void DelayedCalls::Add(double delaySeconds, std::function<void()> call) {
  entries_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(call)});
}

void DelayedCalls::Advance(double realDeltaSeconds) {
  now_ += std::max(0.0, realDeltaSeconds);
  auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                      [this](const Entry& e) { return e.due > now_ + kDueSlack; });
  std::vector<Entry> due(std::make_move_iterator(notDue), std::make_move_iterator(entries_.end()));
  entries_.erase(notDue, entries_.end());
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Entry& entry : due) entry.call();
}

}  // namespace platform
