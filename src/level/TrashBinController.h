// The level's trash bins. Every throw is recorded with the level controller;
// in a level that forbids throwing food away, a throw while the level plays
// also reports the broken condition on the message bus, at most once in a
// quarter second. TrashBinApplePie is the apple-pie restaurant's bin, which
// flips its lid instead of playing an animation.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/GameController.h"

class TrashBinController : public engine::Behaviour {
 public:
  engine::Ref<GameController> gameController;
  std::string binOpenSound;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  float tossTimeStamp = 0;
  TV_BEHAVIOUR(TrashBinController, engine::Behaviour, gameController, binOpenSound, skeletonAnimation, tossTimeStamp)

  void Start() override;
  void TossTrash(int foodId);
};

class TrashBinApplePie : public engine::Behaviour {
 public:
  static constexpr float kLidOpenSeconds = 0.3f;

  engine::Ref<GameController> gameController;
  std::string binOpenSound;
  engine::Ref<engine::Object> Open;
  engine::Ref<engine::Object> Close;
  float tossTimeStamp = 0;
  TV_BEHAVIOUR(TrashBinApplePie, engine::Behaviour, gameController, binOpenSound, Open, Close, tossTimeStamp)

  void Start() override;
  void TossTrash(int foodId);

 private:
  engine::Routine CloseLid();
  void ShowLid(bool open);
};
