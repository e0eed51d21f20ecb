// The keys that open each zone of the world map, fixed in code: the
// switch-zone button and the zones carousel read this one table.
#pragma once
#include <array>

namespace zonekeys {

inline constexpr std::array<int, 4> kNeeded = {0, 125, 265, 435};
inline constexpr int kZoneCount = static_cast<int>(kNeeded.size());

// Keys needed for a zone; none for zone 0 and for any number outside the table.
constexpr int Needed(int zone) { return zone >= 0 && zone < kZoneCount ? kNeeded[zone] : 0; }

// The highest zone that this many keys open.
constexpr int HighestOpen(int keys) {
  int zone = 0;
  for (int z = 0; z < kZoneCount; ++z)
    if (keys >= kNeeded[z]) zone = z;
  return zone;
}

}  // namespace zonekeys
