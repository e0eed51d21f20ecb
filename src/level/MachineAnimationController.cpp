/*
 * Plays station animations by name and records which one was started and when. The base class
 * works on track 0 of a skeleton and pauses through the state's time scale; the derived class
 * passes the same calls to an animator and pauses by disabling it. Missing components are skipped.
 */
#include "level/MachineAnimationController.h"

#include "engine/Object.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(MachineAnimationController);
TV_REGISTER_BEHAVIOUR(AnimatorAnimationController);

engine::AnimationState* MachineAnimationController::skeletonState() const {
  return skeletonAnimation ? &skeletonAnimation->state() : nullptr;
}

// Remembers the scale that Resume restores, so it has to run before the first Pause; afterwards it
// would record 0.
void MachineAnimationController::Start() {
  if (engine::AnimationState* s = skeletonState()) originTimeScale = s->timeScale;
}

void MachineAnimationController::SetMachineSkin(const std::string& skinName) {
  if (skeletonAnimation) skeletonAnimation->SetSkin(skinName);
}

void MachineAnimationController::PlayAnimation(const std::string& anim, bool isLoop) {
  engine::AnimationState* s = skeletonState();
  if (!s) return;
  engine::TrackEntry* entry = s->SetAnimation(0, anim, isLoop);
  currentAnim = anim;
  animTimeStamp = static_cast<float>(engine::Time::time());
  animDuration = entry ? entry->trackTime : 0;
}

void MachineAnimationController::Pause() {
  if (engine::AnimationState* s = skeletonState()) s->timeScale = 0;
}

void MachineAnimationController::Resume() {
  if (engine::AnimationState* s = skeletonState()) s->timeScale = originTimeScale;
}

// The scale goes on the new entry alone. The state's own timeScale, which Pause and Resume write,
// stays untouched.
void MachineAnimationController::PlayAnimation(const std::string& anim, bool isLoop, float timeScale) {
  engine::AnimationState* s = skeletonState();
  if (!s) return;
  engine::TrackEntry* entry = s->SetAnimation(0, anim, isLoop);
  if (entry) entry->timeScale = timeScale;
  currentAnim = anim;
  animTimeStamp = static_cast<float>(engine::Time::time());
}

void AnimatorAnimationController::SetMachineSkin(const std::string& skinName) {
  if (skeletonAnimator) skeletonAnimator->SetSkin(skinName);
}

// Name and time are recorded even without an animator, unlike the skeleton version, which returns
// early.
void AnimatorAnimationController::PlayAnimation(const std::string& anim, bool) {
  if (animator) animator->Play(anim);
  currentAnim = anim;
  animTimeStamp = static_cast<float>(engine::Time::time());
}

void AnimatorAnimationController::Pause() {
  if (animator) animator->SetEnabled(false);
}

void AnimatorAnimationController::Resume() {
  if (animator) animator->SetEnabled(true);
}
