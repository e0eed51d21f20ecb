// The stages of an event restaurant's map: its stage ends (the definition's
// levelProgressLock, ascending, the last being its level count), the stage
// that holds the highest won level, the levels that hold their key, and which
// stage chests have been paid. The map, its chest and the end panels all read
// them here, always afresh from the event record.
#pragma once
#include <vector>

namespace eventmap {

// Every stage holds five levels; its number for a level is (level - 1) / 5.
constexpr int kStageLevels = 5;
inline int StageOf(int level) { return (level - 1) / kStageLevels; }

struct Stage {
  std::vector<int> ends;  // L
  int highest = 1;        // H
  int index = -1;         // j; -1 when the restaurant has no stages
  int end = 0;            // E = L[j]
  bool empty() const { return ends.empty(); }
  // The end of the stage after this one (this one's end at the last stage).
  int NextEnd() const;
  bool IsLast() const { return index == static_cast<int>(ends.size()) - 1; }
};

// The current stage of the event restaurant `chapter`.
Stage CurrentStage(int chapter);
// How many of levels 1..upTo hold their key in the event record.
int KeyedLevels(int chapter, int upTo);
// The chest of stage `stage` has been opened.
bool ChestPaid(int chapter, int stage);

}  // namespace eventmap
