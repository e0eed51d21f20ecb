// One level of the level map: its look by kind (played, current, locked), its
// stars, the key still to earn, and the selection of the level on a tap.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

class LevelSelectorController;

class LevelBtnController : public engine::Behaviour {
 public:
  int chapter = 0;
  int index = 0;
  std::vector<std::string> cakeSprites;      // 0 played, 1 current, 2 locked
  std::vector<std::string> starBackgrounds;  // 0 locked, 1 current
  engine::Ref<engine::Image> cakeBackground;
  engine::Ref<engine::Object> focusFrame;
  engine::Ref<engine::Object> key;
  engine::Ref<engine::SkeletonAnimation> keySkeletonAnimation;
  engine::Ref<engine::Text> levelIndex;
  engine::Ref<engine::Image> bgStar;
  std::vector<engine::Ref<engine::Object>> stars;  // group j: a level state of j + 1
  engine::Ref<engine::Object> extraJobslevel;
  bool canInteract = false;
  TV_BEHAVIOUR(LevelBtnController, engine::Behaviour, chapter, index, cakeSprites, starBackgrounds, cakeBackground,
               focusFrame, key, keySkeletonAnimation, levelIndex, bgStar, stars, extraJobslevel, canInteract)

  static constexpr float SetUpDelay = 0.1f;

  // The map in the scene, found at set-up.
  engine::Ref<LevelSelectorController> levelSelector;

  // Starts the set-up of this button for level `n` of restaurant `c`; a
  // set-up still running for an earlier level is dropped.
  void Init(int c, int n);
  void OnSelectLevel();
  void OnLostFocus();

 private:
  engine::Routine SetUp(int c, int n);
  void PlayKey(const char* animation);
  engine::Coroutine setUp_;
};
