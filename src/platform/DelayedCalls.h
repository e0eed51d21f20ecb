// Calls waiting a number of real seconds, run from the owner's per-frame update.
// The stand-in services use it to deliver their answers late and out of order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class DelayedCalls {
 public:
  // A delay of 0 runs at the next Advance, never during Add.
  void Add(double delaySeconds, std::function<void()> call);

  // Moves the clock on and runs every call that has come due, earliest first,
  // ties in the order they were added. Calls added meanwhile wait for the next Advance.
  void Advance(double realDeltaSeconds);

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    double due;
    uint64_t order;
    std::function<void()> call;
  };

  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace platform
