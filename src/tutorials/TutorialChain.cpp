#include "tutorials/TutorialChain.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "level/GameController.h"
#include "level/Machine.h"
#include "ui/UIController.h"

float StepDelay::Seconds() const {
  if (kind == Kind::Fixed) return seconds;
  if (kind == Kind::Station) {
    const LevelDataController* level = LevelDataController::Instance();
    if (level && level->CheckItemActive(TutorialChain::kInstantCook)) return TutorialChain::kInstantCookWait;
  }
  const DataController* hub = DataController::Instance();
  return (hub ? hub->GetMachineWorkTime(machineId, false) : 0.0f) + seconds;
}

TutorialChain* TutorialChain::Live() {
  for (TutorialChain* chain : engine::Object::FindObjectsOfType<TutorialChain>())
    if (!chain->destroyed()) return chain;
  return nullptr;
}

void TutorialChain::OnDestroy() {
  if (ended_) return;
  if (frozen_) engine::Time::SetTimeScale(1);
  frozen_ = false;
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(true);
}

engine::Routine TutorialChain::StartSequence(float delay, engine::Ref<engine::Object> panel, bool lockBack) {
  if (lockBack) LockBackKey();
  co_await engine::WaitForSeconds(delay);
  Show(panel);
}

engine::Routine TutorialChain::ShowAfter(StepDelay delay, engine::Ref<engine::Object> panel) {
  co_await engine::WaitForSeconds(delay.Seconds());
  Show(panel);
}

engine::Routine TutorialChain::ShowAfter(StepDelay first, StepDelay then, engine::Ref<engine::Object> panel) {
  co_await engine::WaitForSeconds(first.Seconds());
  co_await engine::WaitForSeconds(then.Seconds());
  Show(panel);
}

void TutorialChain::Show(const engine::Ref<engine::Object>& panel) {
  if (panel) panel->SetActive(true);
  shown_ = panel;
  frozen_ = true;
  engine::Time::SetTimeScale(0);
}

void TutorialChain::Dismiss(const engine::Ref<engine::Object>& panel) {
  engine::Time::SetTimeScale(1);
  frozen_ = false;
  if (panel) engine::Object::Destroy(panel.get());
  shown_ = nullptr;
}

void TutorialChain::Next(const engine::Ref<engine::Object>& tapped, StepDelay delay, engine::Ref<engine::Object> next) {
  Dismiss(tapped);
  StartCoroutine(ShowAfter(delay, std::move(next)));
}

void TutorialChain::Next(const engine::Ref<engine::Object>& tapped, StepDelay first, StepDelay then,
                         engine::Ref<engine::Object> next) {
  Dismiss(tapped);
  StartCoroutine(ShowAfter(first, then, std::move(next)));
}

void TutorialChain::End(const engine::Ref<engine::Object>& lastPanel) {
  ended_ = true;
  Dismiss(lastPanel);
  if (GameController* level = engine::Object::FindObjectOfType<GameController>()) level->ManualStartGameLoop();
  else engine::Log::Error(std::string(typeName()) + ": the scene has no GameController; the level loop never starts");
  if (gameObject()) engine::Object::Destroy(gameObject());
}

engine::Ref<engine::Object> TutorialChain::PanelAt(const TutorialPanels& panels, size_t i) {
  return i < panels.size() ? panels[i] : engine::Ref<engine::Object>();
}

void TutorialChain::LockBackKey() {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
}

int TutorialChain::IdOf(const Machine* station) { return station ? station->id : 0; }

void TutorialChain::SetTappable(engine::Behaviour* levelObject, bool tappable) {
  if (!levelObject || !levelObject->gameObject()) return;
  if (auto* area = levelObject->gameObject()->GetComponent<engine::Collider2D>()) area->SetEnabled(tappable);
}

void TutorialChain::RequireSet(bool set, const char* field) const {
  if (!set) engine::Log::Error(std::string(typeName()) + ": the scene leaves \"" + field + "\" unset");
}
