// A customer's skeleton: which animation it plays, its moods while it waits,
// and its sounds.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"

class CustomerAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  static constexpr const char* Idle_Hash = "idle";
  static constexpr const char* Discomfort_Hash = "discomfort";
  static constexpr const char* Frustrating_Hash = "frustrating";
  std::string currentAnim;
  std::string appearSfx, happySfx, angrySfx, sadSfx;
  float animDuration = 0;
  float animTimeStamp = 0;
  bool isCompleted = false;
  TV_BEHAVIOUR(CustomerAnimationController, engine::Behaviour, skeletonAnimation, currentAnim, appearSfx, happySfx,
               angrySfx, sadSfx, animDuration, animTimeStamp, isCompleted)

  void Awake() override;
  // Always loops.
  void PlayAnimation(const std::string& anim, bool isLoop);
  void SetSkeletonState(bool isFlip);
  // The mood for the share of patience left, once the current loop has ended.
  void UpdateWaitingAnimation(float percentTimeRemain);
  void PlayAppearAudioClip();
  void PlayHappyAudioClip();

 private:
  void OnComplete();
  bool listening_ = false;
};
