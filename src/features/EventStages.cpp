#include "features/EventStages.h"

#include <algorithm>

#include "data/EventDataController.h"
#include "data/LevelDataController.h"

namespace eventmap {

int Stage::NextEnd() const {
  if (ends.empty()) return 0;
  return ends[std::min<size_t>(static_cast<size_t>(index) + 1, ends.size() - 1)];
}

Stage CurrentStage(int chapter) {
  Stage s;
  EventDataController* events = EventDataController::Instance();
  if (!events) return s;
  s.ends = events->GetLevelProgressUnlock(chapter);
  s.highest = events->GetHighestLevel(chapter);
  if (s.ends.empty()) return s;
  s.index = static_cast<int>(s.ends.size()) - 1;
  for (size_t i = 0; i < s.ends.size(); ++i)
    if (s.ends[i] >= s.highest) {
      s.index = static_cast<int>(i);
      break;
    }
  s.end = s.ends[s.index];
  return s;
}

int KeyedLevels(int chapter, int upTo) {
  EventDataController* events = EventDataController::Instance();
  if (!events) return 0;
  int keyed = 0;
  for (int level = 1; level <= upTo; ++level)
    if (events->GetLevelState(chapter, level) >= LevelDataController::GetEventLevelData(chapter, level).key) ++keyed;
  return keyed;
}

bool ChestPaid(int chapter, int stage) {
  EventDataController* events = EventDataController::Instance();
  return events && events->HasRestaurantRewarded(chapter, stage);
}

}  // namespace eventmap
