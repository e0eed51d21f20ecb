/*
 * Works out which section of a restaurant the map shows, which level gets the focus and which is
 * drawn as current. SectionEnds supplies the section limits, SectionOf picks one by the highest
 * level, and Shown combines both with the granted keys and the opened box. Nothing is stored here.
 */
#include "menu/LevelMapSections.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/LevelDataController.h"

namespace levelmap {

std::vector<int> SectionEnds(int chapter) {
  const RestaurantData* restaurant = DataController::Instance()->GetRestaurantById(chapter);
  if (restaurant && !restaurant->levelProgressLock.empty()) return restaurant->levelProgressLock;
  // A definition without sections is one section of all its levels.
  return {std::max(1, DataController::Instance()->GetTotalLevelsPerRestaurant(chapter))};
}

// With ends 10 and 25, a highest level of 10 stays in section 0, 11 falls in section 1, and 30 is
// held at the last section. The list must not be empty; SectionEnds sees to that.
Section SectionOf(const std::vector<int>& ends, int highest) {
  for (size_t i = 0; i < ends.size(); ++i)
    if (ends[i] >= highest) return {ends[i], static_cast<int>(i)};
  return {ends.back(), static_cast<int>(ends.size()) - 1};
}

int KeysGranted(int chapter, int upTo) {
  LevelDataController* levels = LevelDataController::Instance();
  int keys = 0;
  for (int id = 1; id <= upTo; ++id)
    if (levels->GetLevelData(chapter, id).IsKeyGranted()) ++keys;
  return keys;
}

MapSection Shown(int chapter) {
  DataController* hub = DataController::Instance();
  const std::vector<int> ends = SectionEnds(chapter);
  const Section s = SectionOf(ends, hub->GetHighestLevel(chapter));
  // With ends 10 and 25, ten keys and an opened box move the end to 25 while index stays 0 and
  // keys stays 10. The last section has no successor and keeps its own end.
  MapSection shown{s.end, s.index, KeysGranted(chapter, s.end)};
  if (shown.keys == shown.end && hub->IsKeyBoxOpened(chapter, s.end))
    shown.end = ends[std::min<size_t>(s.index + 1, ends.size() - 1)];
  return shown;
}

int FocusLevel(int chapter, int end) {
  DataController* hub = DataController::Instance();
  const int keyless = hub->GetFocusKeyLevel(chapter);
  // With end 10, next level 11 and the missing key at 8, the focus falls back to 8. If both lie
  // past the end, it is held at 10.
  int m = std::max(hub->GetNextLevel(chapter), keyless);
  if (m > end) m = keyless;
  return std::min(m, end);
}

int CurrentLevel(int chapter) {
  DataController* hub = DataController::Instance();
  const int total = hub->GetTotalLevelsPerRestaurant(chapter);
  const int next = hub->GetNextLevel(chapter);
  const int a = std::min(total, hub->GetHighestLevel(chapter));
  // With 40 levels, highest 7 and next 8, the answer is 8. Once next is no longer above the
  // highest, 41 is returned, so every button compares as played.
  if (a < next) return next;
  if (a < 2) return a;
  return total + 1;
}

}  // namespace levelmap
