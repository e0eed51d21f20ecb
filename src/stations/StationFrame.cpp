/*
 * Runs the timed life of a station: a state begins with StartCountdown, then RunWork or RunHold,
 * called once a frame, moves timeRemain on and redraws the clock from it. CreateFrame has to come
 * first, because it fixes the store that later level reads go to and fetches the tap area, work
 * time and animation controller the other methods act on. Those objects may be absent, in which
 * case the clock, tap area and animation calls do nothing.
 */
#include "stations/StationFrame.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "data/Message.h"
#include "data/MessageManager.h"

namespace {

// Gives 0 when the store has no instance; SetFill then leaves the clock alone, since it needs a
// total above 0.
float WorkTime(bool event, int kind) {
  if (event) {
    EventDataController* hub = EventDataController::Instance();
    return hub ? hub->GetMachineWorkTime(kind, false) : 0;
  }
  DataController* hub = DataController::Instance();
  return hub ? hub->GetMachineWorkTime(kind, false) : 0;
}

}  // namespace

void StationFrame::CreateFrame(Reads reads, TapArea area, bool clockNow) {
  // Set before anything else because ReadsEvent() below depends on it when the work time is
  // fetched.
  reads_ = reads;
  engine::Object* self = gameObject();
  originScale = self->localScale();
  switch (area) {
    case TapArea::None:
      break;
    case TapArea::Box:
      boxCollider2D = self->GetComponent<engine::BoxCollider2D>();
      tapArea_ = boxCollider2D.get();
      break;
    case TapArea::Capsule:
      capsuleCollider2D = self->GetComponent<engine::CapsuleCollider2D>();
      tapArea_ = capsuleCollider2D.get();
      break;
    case TapArea::Any:
      _collider2D = self->GetComponent<engine::Collider2D>();
      tapArea_ = _collider2D;
      break;
  }
  workDuration = WorkTime(ReadsEvent(), id);
  // This replaces whatever the scene had assigned, so a station that prefers its own controller
  // must save it before the call and put it back afterwards, as VesselMachine::Start does.
  animationController = self->GetComponent<MachineAnimationController>();
  if (clockNow) MakeClock();
}

void StationFrame::MakeClock() {
  if (!clockTemplate) return;
  engine::Vec3 at = (clockPos ? clockPos.get() : gameObject())->position();
  at.z -= 1;
  activeClock = clockTemplate->Spawn(at);
}

float StationFrame::HoldTime(const std::array<float, 3>& byTier) {
  PlayerClassifyController* classes = PlayerClassifyController::Instance();
  const int tier = classes ? classes->GetPlayerTier() : 0;
  // Tiers outside -1..1 use the nearest end: tier 5 clamps to 1 and reads index 2, tier -3 reads
  // index 0. Without a controller the tier is 0, which reads index 1.
  return byTier[static_cast<size_t>(std::clamp(tier, -1, 1) + 1)];
}

// Call it after CreateFrame, which would otherwise overwrite the choice for every shape but None.
void StationFrame::UseTapArea(const engine::Ref<engine::Collider2D>& area) { tapArea_ = area; }

engine::Vec3 StationFrame::RaisedPosition() const { return gameObject()->position() + engine::Vec3{0, 1, 0}; }

void StationFrame::ReportBurn(engine::Vec3 violationAt, int burnedId) {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  const int condition = levelquery::CurrentConditionType();
  // The violation takes the place of the burn message, so under condition 1 no message is sent,
  // even when no level is found.
  if (condition == 1) {
    if (level) level->SendMessageBurnedViolate(violationAt);
  } else if (MessageManager* bus = MessageManager::Instance()) {
    bus->SendMessage(
        Message(BraskoMessageType::OnFoodBurned,
                {condition, RaisedPosition(), engine::Ref<engine::Behaviour>(static_cast<engine::Behaviour*>(this))}));
  }
  if (level) level->OnFoodBurned(burnedId);
}

void StationFrame::OnDestroy() {
  if (activeClock) activeClock->Dispose();
}

int StationFrame::MachineLevel() const { return levelquery::GetMachineLevel(ReadsEvent(), id); }

int StationFrame::IngredientLevel() const { return levelquery::GetIngredientLevel(ReadsEvent(), foodId); }

void StationFrame::ShowBodySprite(int level) {
  if (!machineSprite) return;
  const std::string& sprite = levelquery::ForLevel(machineSprites, level);
  if (!sprite.empty()) machineSprite->sprite = sprite;
}

void StationFrame::SetSkin(int level) {
  if (animationController) animationController->SetMachineSkin(std::to_string(level));
}

bool StationFrame::Armed(int itemId) { return levelquery::IsItemActive(itemId); }

// Call it after the normal StartCountdown, as VesselMachine::FillIngredent does, so that the short
// time replaces the full one. workDuration changes along with the countdown because RunWork
// divides by it to fill the clock.
void StationFrame::ApplyInstantCook(engine::Vec3 effectOffset) {
  if (!Armed(ItemType::Instant_Cook)) return;
  workDuration = kInstantCookSeconds;
  StartCountdown(kInstantCookSeconds);
  SpawnEffect(instantCookEffect, gameObject()->position() + effectOffset);
}

void StationFrame::SpawnEffect(const engine::Ref<engine::Object>& effect, engine::Vec3 at) {
  if (!effect) return;
  engine::Object* copy = engine::Object::Instantiate(effect.get(), nullptr, at);
  copy->SetLocalEulerAngles(effect->localEulerAngles());
  // Switched on explicitly, so a template kept inactive in the scene still gives a visible copy.
  copy->SetActive(true);
  engine::Object::Destroy(copy, kEffectSeconds);
}

void StationFrame::StartCountdown(float seconds) { countdown_.Start(timeRemain, seconds); }

bool StationFrame::RunCountdown() { return countdown_.Run(timeRemain); }

bool StationFrame::RunWork() {
  const bool done = RunCountdown();
  // Drawn after the countdown step, so the clock shows this frame's timeRemain.
  SetFill(workDuration, true);
  return done;
}

void StationFrame::HoldCountdown() { countdown_.Hold(timeRemain); }

bool StationFrame::RunHold() {
  // Asked every frame: while the booster is armed the food cannot burn and the clock keeps its
  // last fill.
  if (Armed(ItemType::Anti_OverCook)) {
    HoldCountdown();
    return false;
  }
  const bool done = RunCountdown();
  SetFill(burnTime, false);
  return done;
}

void StationFrame::SetFill(float total, bool derodir) {
  // The fill grows as time runs out: with total 4 and timeRemain 1 it is 1 - 1/4 = 0.75. The test
  // on total also prevents a division by zero.
  if (activeClock && total > 0) activeClock->SetFillAmount(1 - timeRemain / total, derodir);
}

void StationFrame::HideClock() {
  if (activeClock) activeClock->HideClock();
}

void StationFrame::SetTapArea(bool on) {
  if (tapArea_) tapArea_->SetEnabled(on);
}

void StationFrame::Play(const std::string& anim, bool loop) {
  if (animationController) animationController->PlayAnimation(anim, loop);
}

void StationFrame::Play(const std::string& anim, bool loop, float timeScale) {
  if (animationController) animationController->PlayAnimation(anim, loop, timeScale);
}

void StationFrame::TapPulse() { levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Machine", 100, true)); }

float StationFrame::GameTime() { return static_cast<float>(engine::Time::time()); }
