/*
 * Plays one looping animation at a time on track 0 and remembers its name, its start time and
 * whether a pass of it has ended. The skeleton's start and complete events switch isCompleted, and
 * UpdateWaitingAnimation changes the mood only while that flag is set, so a running pass is not
 * cut off by a mood change.
 */
#include "level/CustomerAnimationController.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(CustomerAnimationController);

// Listens from creation, since a customer plays its first animation before
// its first frame.
void CustomerAnimationController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponent<engine::SkeletonAnimation>();
  if (!skeletonAnimation || listening_) return;
  listening_ = true;
  skeletonAnimation->state().onStart.AddListener(this, [this](engine::TrackEntry&) { isCompleted = false; });
  skeletonAnimation->state().onComplete.AddListener(this, [this](engine::TrackEntry&) { OnComplete(); });
}

void CustomerAnimationController::PlayAnimation(const std::string& anim, bool /*isLoop*/) {
  // Retries the lookup for a skeleton that was not found earlier; listening_ keeps the listeners
  // from being added twice.
  if (!skeletonAnimation) Awake();
  float trackTime = 0;
  if (skeletonAnimation)
    if (engine::TrackEntry* entry = skeletonAnimation->state().SetAnimation(0, anim, true))
      trackTime = entry->trackTime;
  currentAnim = anim;
  animTimeStamp = static_cast<float>(engine::Time::time());
  animDuration = trackTime;
  isCompleted = false;
}

void CustomerAnimationController::SetSkeletonState(bool isFlip) {
  if (skeletonAnimation) skeletonAnimation->skeleton().scaleX = isFlip ? -1.0f : 1.0f;
}

void CustomerAnimationController::UpdateWaitingAnimation(float p) {
  if (!isCompleted || engine::Time::time() - animTimeStamp <= animDuration) return;
  // A share of 0.6 gives idle, 0.5 discomfort and 0.25 frustrating, since both bounds are
  // exclusive.
  const char* anim = p > 0.5f ? Idle_Hash : p > 0.25f ? Discomfort_Hash : Frustrating_Hash;
  if (currentAnim == anim) return;
  PlayAnimation(anim, true);
  // Compares pointers, which is enough because anim was set from these same constants.
  if (anim == Discomfort_Hash) levelfx::PlaySfx(angrySfx);
  else if (anim == Frustrating_Hash) levelfx::PlaySfx(sadSfx);
}

void CustomerAnimationController::PlayAppearAudioClip() { levelfx::PlaySfx(appearSfx); }

void CustomerAnimationController::PlayHappyAudioClip() { levelfx::PlaySfx(happySfx); }

void CustomerAnimationController::OnComplete() {
  isCompleted = true;
  // About one idle pass in four is followed by the variant. Its name differs from Idle_Hash, so
  // UpdateWaitingAnimation returns to a mood animation once it completes.
  if (currentAnim == Idle_Hash && engine::Random::Range(0, 100) > 75) {
    PlayAnimation("idle_nor", true);
  }
}
