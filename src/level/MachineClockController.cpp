/*
 * Shows how far a station's timed state has run, on one of several clock faces. A station copies
 * the template with Spawn, then feeds SetFillAmount, which picks the face and fills its image.
 * currentActiveClock links the calls: SwitchTo acts when it changes, and HideClock resets it.
 */
#include "level/MachineClockController.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(MachineClockController);

MachineClockController* MachineClockController::Spawn(engine::Vec3 spawnPos) {
  engine::Object* canvasWorld = engine::Object::FindByPath("CanvasWorld");
  if (!canvasWorld)
    engine::Log::Warning("MachineClockController: no \"CanvasWorld\" in the scene; the clock is a root");
  engine::Object* copy = engine::Object::Instantiate(gameObject(), canvasWorld, spawnPos);
  copy->SetLocalEulerAngles({});
  copy->SetActive(true);
  return copy->GetComponent<MachineClockController>();
}

engine::Object* MachineClockController::Face(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= clocks.size()) return nullptr;
  return clocks[static_cast<size_t>(index)].get();
}

void MachineClockController::SwitchTo(int index, bool popIn) {
  // Repeated updates of the same face stop here; otherwise each one would restart the pop from
  // zero scale.
  if (currentActiveClock == index) return;
  if (engine::Object* shown = Face(currentActiveClock)) shown->SetActive(false);
  currentActiveClock = index;
  engine::Object* face = Face(index);
  if (!face) return;
  face->SetActive(true);
  if (!popIn) return;
  // Several clocks may pop in one frame: each keeps its own key.
  face->SetLocalScale({0, 0, 0});
  engine::Tween::Scale(face, 1.0f, 0.5f).SetEase(engine::Ease::OutQuint).SetId(levelfx::TweenKey("clock", 1000, true));
}

void MachineClockController::SetFillAmount(float fillAmount, bool isDerodir) {
  if (isDerodir) SwitchTo(kDerodirClock, true);
  else if (fillAmount > fillThreshold) SwitchTo(kBurnClock, false);
  else SwitchTo(kHoldingClock, true);
  const size_t i = static_cast<size_t>(currentActiveClock);
  if (i < clockFillLayers.size() && clockFillLayers[i]) clockFillLayers[i]->fillAmount = fillAmount;
}

void MachineClockController::HideClock() {
  for (const auto& clock : clocks)
    if (clock) clock->SetActive(false);
  // With no face current, the next SetFillAmount activates its face again, even if it is the one
  // just hidden.
  currentActiveClock = -1;
}

void MachineClockController::Dispose() { engine::Object::Destroy(gameObject()); }
