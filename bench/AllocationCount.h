// How many heap allocations the benchmarks' process has made, so a benchmark
// can report what a steady frame allocates (the aim: nothing).
#pragma once
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
