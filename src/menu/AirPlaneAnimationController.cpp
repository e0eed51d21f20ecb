/*
 * Steps an aeroplane through idle, on and off by elapsed time. Update compares the clock with
 * timeStamp, which both Change and a scroll in view reset, so a step's time counts from the later
 * of the two. Start reads the skeleton's time scale, which Resume puts back after Pause.
 */
#include "menu/AirPlaneAnimationController.h"

#include "engine/Event.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(AirPlaneAnimationController);
TV_REGISTER_METHOD(AirPlaneAnimationController, OnCarouselPosition);

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
constexpr float kIdleSeconds = 5, kOnSeconds = 12, kOffSeconds = 7;
}  // namespace

engine::AnimationState* AirPlaneAnimationController::State() const {
  return skeletonAnimation ? &skeletonAnimation->state() : nullptr;
}

void AirPlaneAnimationController::Start() {
  currentAnim = "idle";
  if (engine::AnimationState* state = State()) originTimeScale = state->timeScale;
}

void AirPlaneAnimationController::Update() {
  // Out of view or not running, the cycle stays at its current step.
  if (!isPlanesRuning || !isVisible) return;
  const float elapsed = Now() - timeStamp;
  if (currentAnim == "idle" && elapsed > kIdleSeconds) Change("on");
  else if (currentAnim == "on" && elapsed > kOnSeconds) Change("off");
  else if (currentAnim == "off" && elapsed > kOffSeconds) Change("idle");
}

void AirPlaneAnimationController::Change(const char* animation) {
  currentAnim = animation;
  animTimeStamp = Now();
  if (engine::AnimationState* state = State())
    if (engine::TrackEntry* entry = state->SetAnimation(0, currentAnim, false)) animDuration = entry->trackTime;
  timeStamp = Now();
}

void AirPlaneAnimationController::OnScrollValueChange(engine::Vec2 value) {
  // With four cells, position 3 gives 0.75 and is in view; position 2 gives 0.5 and is not.
  isVisible = value.x > 0.6f;
  // Restarts the current step's wait, so time spent out of view does not count.
  if (isVisible) timeStamp = Now();
}

void AirPlaneAnimationController::Pause() {
  if (engine::AnimationState* state = State()) state->timeScale = 0;
}

void AirPlaneAnimationController::Resume() {
  if (engine::AnimationState* state = State()) state->timeScale = originTimeScale;
}
