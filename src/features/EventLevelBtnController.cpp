#include "features/EventLevelBtnController.h"

#include <algorithm>

#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "features/EventLevelSelectorController.h"

TV_REGISTER_BEHAVIOUR(EventLevelBtnController);
TV_REGISTER_METHOD(EventLevelBtnController, OnSelectLevel);

namespace {

enum ButtonKind { kWon = 0, kCurrent = 1, kLocked = 2 };

std::string At(const std::vector<std::string>& sprites, size_t i) { return i < sprites.size() ? sprites[i] : ""; }

// The level drawn as current: the next one to play, none (above every
// level) once the restaurant is won through.
int CurrentLevel(EventDataController& events, int chapter) {
  const int total = events.GetTotalLevelsPerRestaurant(chapter);
  const int a = std::min(total, events.GetHighestLevel(chapter));
  int c = events.GetNextLevel(chapter);
  if (a >= c) {
    c = a;
    if (a >= 2) c = total + 1;
  }
  return c;
}

}  // namespace

void EventLevelBtnController::Init(int c, int n) {
  gameObject()->SetActive(true);
  StopCoroutine(setUp_);
  setUp_ = StartCoroutine(DelayInit(c, n));
}

engine::Routine EventLevelBtnController::DelayInit(int c, int n) {
  gameObject()->SetActive(true);
  index = n;
  chapter = c;
  if (levelIndex) levelIndex->text = std::to_string(n);
  levelSelector = nullptr;
  for (EventLevelSelectorController* map : engine::Object::FindObjectsOfType<EventLevelSelectorController>(true))
    if (map->eventResId == c) levelSelector = map;
  EventDataController* events = EventDataController::Instance();
  if (!events) co_return;
  const int current = CurrentLevel(*events, c);
  const ButtonKind kind = n == current ? kCurrent : n > current ? kLocked : kWon;
  if (cakeBackground) cakeBackground->sprite = At(cakeSprites, kind);
  canInteract = kind != kLocked;

  co_await engine::WaitForSeconds(SetUpDelay);
  if (key) key->SetActive(events->GetLevelState(c, n) > 0);
  if (levelSelector && n == levelSelector->focusLevelIndex) OnSelectLevel();
}

void EventLevelBtnController::OnSelectLevel() {
  const std::string id = "levelbtn" + std::to_string(index) + std::to_string(engine::Time::time());
  engine::Object* self = gameObject();
  self->SetLocalScale({1, 1, 1});
  engine::Tween::Scale(self, 1.25f, 0.1f)
      .SetEase(engine::Ease::InQuint)
      .SetId(id)
      .Append(engine::Tween::Scale(self, 1.0f, 0.25f).SetEase(engine::Ease::OutQuint));
  if (!canInteract) return;
  LevelDataController::Instance()->currentLevel = LevelDataController::GetEventLevelData(chapter, index);
  if (levelSelector) levelSelector->OnSelectLevel(this);
  if (focusFrame) focusFrame->SetActive(true);
}

void EventLevelBtnController::OnLostFocus() {
  if (focusFrame) focusFrame->SetActive(false);
}
