#include "features/EventLevelBoxController.h"

#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "features/EventLevelSelectorController.h"
#include "features/EventRewardIntroController.h"
#include "features/EventStages.h"

TV_REGISTER_BEHAVIOUR(EventLevelBoxController);
TV_REGISTER_METHOD(EventLevelBoxController, OnClickBox);

namespace {

constexpr float kEffectSeconds = 1;

struct Preview {
  int ruby;
  int minutes;
  int items;
};

// What a stage's chest holds, shown while the stage is incomplete, by the
// highest won level rounded down to a stage end; none from 15 on.
const Preview* PreviewFor(int highest) {
  static const Preview kPreviews[] = {{0, 60, 3}, {50, 120, 7}, {50, 120, 14}};
  const int row = highest / eventmap::kStageLevels;
  return row >= 0 && row < 3 ? &kPreviews[row] : nullptr;
}

}  // namespace

EventLevelBoxController* EventLevelBoxController::Spawn(engine::Vec3 localPosition, engine::Object* parent) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), parent);
  if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(localPosition.xy());
  else o->SetLocalPosition(localPosition);
  o->SetActive(true);
  auto* box = o->GetComponent<EventLevelBoxController>();
  box->Count();
  return box;
}

void EventLevelBoxController::Count() {
  EventDataController* events = EventDataController::Instance();
  chapter = events ? events->currentChapter : -1;
  levelSelector = nullptr;
  for (EventLevelSelectorController* map : engine::Object::FindObjectsOfType<EventLevelSelectorController>(true))
    if (map->eventResId == chapter) levelSelector = map;
  const eventmap::Stage stage = eventmap::CurrentStage(chapter);
  totalLevels = stage.end;
  totalKeys = eventmap::KeyedLevels(chapter, stage.end);
  if (eventmap::ChestPaid(chapter, eventmap::StageOf(stage.highest))) totalLevels = stage.NextEnd();
  if (keyCountText) keyCountText->text = std::to_string(totalKeys) + "/" + std::to_string(totalLevels);
  // The map is built: the level just won is no longer handed on.
  if (LevelDataController* levels = LevelDataController::Instance()) levels->ClearPassedLevel();
}

void EventLevelBoxController::OnClickBox() {
  if (totalKeys < totalLevels) {
    EventDataController* events = EventDataController::Instance();
    const Preview* preview = events ? PreviewFor(events->GetHighestLevel(chapter)) : nullptr;
    if (!preview || !eventIntroTemplate) return;
    engine::Object* overlay = engine::Object::FindByPath("CanvasOverlay");
    if (!overlay) {
      engine::Log::Warning("Event chest: no \"CanvasOverlay\" in the scene; the preview does not open");
      return;
    }
    eventIntroTemplate->Spawn(0, preview->ruby, preview->minutes, preview->items, overlay);
    return;
  }
  if (hasClickOpenBox) return;
  hasClickOpenBox = true;
  if (boxSkeleton) boxSkeleton->state().SetAnimation(0, "click_open", false);
  StartCoroutine(DelayOpenBox());
}

engine::Routine EventLevelBoxController::DelayOpenBox() {
  if (openBoxEffectTemplate) {
    engine::Object* effect =
        engine::Object::Instantiate(openBoxEffectTemplate.get(), gameObject()->parent(), gameObject()->position());
    effect->SetActive(true);
    engine::Object::Destroy(effect, kEffectSeconds);
  }
  co_await engine::WaitForSeconds(OpenDelay);
  if (levelSelector) levelSelector->OnClickOpenLevelBox();
  else engine::Log::Error("Event chest: no map of restaurant " + std::to_string(chapter) + " to pay it");
  engine::Object::Destroy(gameObject());
}
