// The animation wrapper on a station's object: skins by upgrade level and the
// named stages of a derodir cycle, played on the skeleton's first track.
// AnimatorAnimationController drives an animator-run skeleton instead; its
// time-scaled PlayAnimation is the inherited one.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"

class MachineAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string currentAnim;
  float animDuration = 0;
  float animTimeStamp = 0;
  float originTimeScale = 1;
  TV_BEHAVIOUR(MachineAnimationController, engine::Behaviour, skeletonAnimation, currentAnim, animDuration,
               animTimeStamp, originTimeScale)

  void Start() override;

  virtual void SetMachineSkin(const std::string& skinName);
  virtual void PlayAnimation(const std::string& anim, bool isLoop);
  virtual void Pause();
  virtual void Resume();
  // Stretches the animation: the new entry runs at timeScale.
  virtual void PlayAnimation(const std::string& anim, bool isLoop, float timeScale);

 protected:
  // The skeleton's animation state, read through the component each time.
  engine::AnimationState* skeletonState() const;
};

class AnimatorAnimationController : public MachineAnimationController {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkeletonAnimator> skeletonAnimator;
  TV_BEHAVIOUR(AnimatorAnimationController, MachineAnimationController, animator, skeletonAnimator)

  void Start() override {}

  using MachineAnimationController::PlayAnimation;
  void SetMachineSkin(const std::string& skinName) override;
  // Looping belongs to the animator's state; the flag is not used.
  void PlayAnimation(const std::string& anim, bool isLoop) override;
  void Pause() override;
  void Resume() override;
};
