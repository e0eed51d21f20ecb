#include "menu/LevelMapSections.h"

#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "menu/LevelMapRows.h"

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

int ContentScrollPos(int levelIndex, int rows) {
  const int r = (levelIndex - 1) / 3;
  int p = levelIndex - 1 < 6 ? 0 : std::max(0, r - 1) * kRowHeight + kRowTop;
  if (rows >= 3 && r >= rows - 2) p = std::max(0, rows - 3) * kRowHeight + kRowTop;
  return std::max(0, p);
}

namespace {

float MaxScroll(const engine::RectTransform& content) {
  engine::Object* view = content.gameObject()->parent();
  auto* viewRect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
  if (!viewRect) return 1e9f;
  return std::max(0.0f, content.size().y - viewRect->size().y);
}

}  // namespace

void DestroyRows(std::vector<engine::Ref<engine::Object>>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it) engine::Object::Destroy(it->get());
  rows.clear();
}

void FitContent(engine::RectTransform* content, size_t rows) {
  if (!content) return;
  content->SetSize({content->size().x, static_cast<float>(rows * kRowHeight + 2 * kRowTop)});
}

bool ScrollStep(engine::RectTransform& content, int target, float minSpeed, float arrival) {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return true;
  const engine::Vec2 at = content.anchoredPosition();
  const float d = static_cast<float>(target) - at.y;
  if (std::abs(d) <= arrival) return false;
  float step = std::copysign(std::max(minSpeed, 2 * std::abs(d)) * dt, d);
  // A long frame lands on the target instead of swinging past it.
  if (std::abs(step) > std::abs(d)) step = d;
  const float y = std::clamp(at.y + step, 0.0f, MaxScroll(content));
  // The view's edge holds the content: this scroll cannot arrive.
  if (y == at.y) return false;
  content.SetAnchoredPosition({at.x, y});
  return true;
}

}  // namespace levelmap
