#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "level/EventLevelStrip.h"
#include "level/EventLosePanel.h"
#include "level/EventWinPanelController.h"

TV_REGISTER_BEHAVIOUR(EventWinPanelController);
TV_REGISTER_BEHAVIOUR(EventLosePanel);
TV_REGISTER_METHOD(EventLosePanel, OnClickReplay);

namespace {

template <class Panel>
void FillStrip(const Panel& panel) {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels || !levels->currentLevel) return;
  eventstrip::Fill({panel.levelsText, panel.levelsIcon, panel.ticks, panel.focusFrames, panel.levelIconSprites},
                   levels->currentLevel->chapter, levels->currentLevel->id);
}

}  // namespace

void EventWinPanelController::Init(int /*goldCollected*/, int /*xpReward*/) {
  OpenPanel(gameObject(), {}, BackKey::Ignores);
  LevelDataController* levels = LevelDataController::Instance();
  EventDataController* events = EventDataController::Instance();
  if (levels && levels->currentLevel && events) {
    const LevelData& d = *levels->currentLevel;
    levels->HandPassedEventLevel(d);
    events->SetLevelState(d.chapter, d.id, 1);
    engine::Log::Info("Event win: level " + std::to_string(d.chapter) + "_" + std::to_string(d.id) +
                      " won in the event record");
  } else {
    engine::Log::Error("Event win panel: no current level or no event store; the win is not recorded");
  }
  FillStrip(*this);
  if (continueBtn) continueBtn->gameObject()->SetActive(false);
  StartCoroutine(ShowContinue());
}

engine::Routine EventWinPanelController::ShowContinue() {
  co_await engine::WaitForSeconds(ContinueDelay);
  if (continueBtn) continueBtn->gameObject()->SetActive(true);
}

void EventLosePanel::Init(int objectiveType, const std::string& objectiveProgress, bool isTargetViolate,
                          bool isConditionViolate, int conditionType) {
  LosePanelController::Init(objectiveType, objectiveProgress, isTargetViolate, isConditionViolate, conditionType);
  FillStrip(*this);
}

void EventLosePanel::OnClickReplay() {
  DataController* hub = DataController::Instance();
  EventDataController* events = EventDataController::Instance();
  if (!hub || !events) return;
  if (!hub->IsUnlimitedEnergy() && hub->Energy() <= 0) {
    if (energyPanelTemplate) energyPanelTemplate->Spawn(gameObject()->parent(), {});
    else engine::Log::Warning("EventLosePanel: no energy panel to open");
    return;
  }
  const std::optional<std::string> scene = events->GetGamePlayScene(events->currentChapter);
  if (!scene) {
    engine::Log::Warning("EventLosePanel: event restaurant " + std::to_string(events->currentChapter) +
                         " has no play scene");
    return;
  }
  if (!FirstPress()) return;
  if (!hub->IsUnlimitedEnergy()) hub->SetEnergy(hub->Energy() - 1);
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene(*scene, true);
}
