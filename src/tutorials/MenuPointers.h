// The menu's one-time tutorial pointers of the level map and the restaurant
// detail panel: the Play pointer of level 1-12, the key-box pointer and the
// station-tab pointer. Each is a copy of its template that masks the menu but
// for one control and forwards the tap there to that control.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class KeyBoxBtnController;

// First the level button, then Play: its Play presses the level map's.
class Level6_2TutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  // [0] the level button's highlight, [1] and [2] Play's.
  std::vector<engine::Ref<engine::Object>> children;
  TV_BEHAVIOUR(Level6_2TutorialPanel, engine::Behaviour, popUpClip, children)

  static constexpr float kShowDelay = 0.5f;

  void Start() override;
  void OnClickLevelBtnTut();
  void OnClickPlay();

 private:
  engine::Routine Appear();
};

// Holds the back key until the player taps the full key box it points at.
class MysteryBoxTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  engine::Ref<engine::Object> mask;
  engine::Ref<engine::Object> hand;
  std::vector<engine::Ref<engine::Object>> children;
  TV_BEHAVIOUR(MysteryBoxTutorialPanel, engine::Behaviour, popUpClip, mask, hand, children)

  // Where the hand sits from the box, in world units.
  static constexpr float kHandRight = 51;
  static constexpr float kHandDown = 67;

  // A copy at the scene root over the box at spawnPos; its tap opens `box`
  // (or, when none is given, the scene's key box).
  MysteryBoxTutorialPanel* Spawn(engine::Vec3 spawnPos, KeyBoxBtnController* box = nullptr);
  void OnClick();

 private:
  engine::Ref<KeyBoxBtnController> box_;
};

// Points at the detail panel's station tab; deaf to taps for its first 0.75 s.
class ToolPanelTutorial : public engine::Behaviour {
 public:
  std::string popUpClip;
  std::vector<engine::Ref<engine::Object>> children;
  bool canClick = false;
  TV_BEHAVIOUR(ToolPanelTutorial, engine::Behaviour, popUpClip, children, canClick)

  static constexpr float kTapDelay = 0.75f;

  // A copy at the scene root.
  ToolPanelTutorial* Spawn();
  void Start() override;
  void OnClick();

 private:
  engine::Routine Arm();
};
