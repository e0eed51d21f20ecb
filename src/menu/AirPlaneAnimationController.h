// The aeroplane over the "Zones" islands: while it is running and in view it
// cycles idle, on and off, each played once, for 5, 12 and 7 s.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"

class AirPlaneAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  bool isPlanesRuning = false;
  TV_BEHAVIOUR(AirPlaneAnimationController, engine::Behaviour, skeletonAnimation, isPlanesRuning)

  // The carousel's cells, over which its position is spread for the view test.
  static constexpr float kCarouselCells = 4;

  std::string currentAnim;
  float animDuration = 0;
  float animTimeStamp = 0;
  float originTimeScale = 1;
  bool isVisible = false;
  float timeStamp = 0;

  void Start() override;
  void Update() override;
  void OnScrollValueChange(engine::Vec2 value);
  // The carousel's scroll position, in cells.
  void OnCarouselPosition(float position) { OnScrollValueChange({position / kCarouselCells, 0}); }
  void Pause();
  void Resume();

 private:
  engine::AnimationState* State() const;
  void Change(const char* animation);
};
