/*
 * Runs a group of stations as one tappable object. Start reads the kind from the first station,
 * looks up its level, unlock and count, and shows stations, bodies and colliders to match. A tap
 * pulses the group and goes on to ServeFood, which relies on the machineLevel that Start stored.
 */
#include "stations/MultiWaterMachine.h"

#include <algorithm>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(MultiWaterMachine);
TV_REGISTER_METHOD(MultiWaterMachine, OnSelect);

namespace {
constexpr float kPulseOut = 0.06f, kPulseBack = 0.12f;

// A level outside the list (a record from elsewhere) takes the nearest entry.
void ShowByLevel(const std::vector<engine::Ref<engine::Object>>& perLevel, bool unlocked, int level) {
  const int shown = levelquery::LevelIndex(level, perLevel.size());
  for (size_t i = 0; i < perLevel.size(); ++i)
    if (perLevel[i]) perLevel[i]->SetActive(unlocked && shown == static_cast<int>(i));
}
}  // namespace

void MultiWaterMachine::Start() {
  originScale = gameObject()->localScale();
  // The first station names the kind for the whole group; without it, visibility and machineLevel
  // stay as the scene set them.
  if (machines.empty() || !machines.front()) {
    engine::Log::Warning("MultiWaterMachine " + gameObject()->Path() + ": no first station to read the kind from");
    return;
  }
  const int kind = machines.front()->id;
  machineLevel = levelquery::GetMachineLevel(isEvent, kind);
  const bool unlocked = levelquery::IsMachineUnlocked(isEvent, kind);
  const int count = levelquery::GetMachineCount(isEvent, kind);
  for (size_t i = 0; i < machines.size(); ++i)
    if (machines[i]) machines[i]->gameObject()->SetActive(unlocked && static_cast<int>(i) < count);
  ShowByLevel(machineBodies, unlocked, machineLevel);
  ShowByLevel(machineColliders, unlocked, machineLevel);
}

void MultiWaterMachine::ServeFood() {
  // Level 3 with 2 stations tries 2. A negative level is raised to 0 before the cast, which would
  // otherwise turn it into a huge count and let every station be tried.
  const size_t bound = std::min(static_cast<size_t>(std::max(machineLevel, 0)), machines.size());
  for (size_t i = 0; i < bound; ++i)
    if (machines[i] && machines[i]->ServeFood()) return;
}

// The group's pulse is quicker out and slower back than a station's.
void MultiWaterMachine::OnSelect() {
  engine::Object* self = gameObject();
  // Both ends of the pulse come from the scale saved in Start, not the current one, so a tap
  // during a pulse can't make the group grow.
  const engine::Vec3 up(originScale.x * 1.05f, originScale.y * 1.05f, originScale.z);
  engine::Ref<engine::Object> ref(self);
  const engine::Vec3 back = originScale;
  engine::Tween::Scale(self, up, kPulseOut)
      .SetEase(engine::Ease::OutQuint)
      .SetId(levelfx::TweenKey("Machine", 100, true))
      .OnComplete([ref, back] {
        // The object may be gone by the time the first half ends.
        if (engine::Object* o = ref.get()) engine::Tween::Scale(o, back, kPulseBack).SetEase(engine::Ease::InQuint);
      });
  ServeFood();
}
