// The popups of the one-time gameplay tips. Each is a copy of its tip's
// template, made at the root of the current scene (the Play pointer under the
// menu's camera canvas), and removes its own copy when it closes. Spawn is
// called on the template's component and returns the copy's.
//
// While a freezing popup is open the level stands still (time scale 0); its
// closing tap lets time run again. All but the water and toss popups keep the
// back key locked while open.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include "engine/ui/Graphic.h"

class Machine;

// The level's condition or its limit, explained at the start of a level.
class ConditionTutorialPanelController : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> tutorialMessage;
  std::string popUpClip;
  TV_BEHAVIOUR(ConditionTutorialPanelController, engine::Behaviour, tutorialMessage, popUpClip)

  ConditionTutorialPanelController* Spawn(const std::string& message);
  void OnClick();
};

// A broken condition, shown at each breaking: the level's canvas is hidden
// while it is open.
class ConditionViolatePanelController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> mask;
  engine::Ref<engine::Text> tutorialMessage;
  engine::Ref<engine::Object> mainCanvas;
  std::string popUpClip;
  TV_BEHAVIOUR(ConditionViolatePanelController, engine::Behaviour, mask, tutorialMessage, mainCanvas, popUpClip)

  ConditionViolatePanelController* Spawn(engine::Vec3 maskPos, const std::string& message);
  void OnClick();

 private:
  engine::Routine FreezeNextFrame();
};

// A new dish, pointed at in its customer's order.
class FoodTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  engine::Ref<engine::Object> mask;
  TV_BEHAVIOUR(FoodTutorialPanel, engine::Behaviour, popUpClip, mask)

  virtual FoodTutorialPanel* Spawn(engine::Vec3 maskPos) = 0;

 protected:
  // The copy, shown at the scene's root, its mask moved to the point (its
  // own z kept), the sound played and the level frozen.
  FoodTutorialPanel* Open(engine::Vec3 maskPos);
};

// One step (OnClick), or two (OnClickLong): the first tap lets the level run
// and tops the dish from one tray, the second from another and closes.
class CommonFoodTutorialPanel : public FoodTutorialPanel {
 public:
  bool longTut = false;
  engine::Ref<engine::Object> Mask;
  engine::Vec2 pos;
  std::vector<int> id;
  TV_BEHAVIOUR(CommonFoodTutorialPanel, FoodTutorialPanel, longTut, Mask, pos, id)

  FoodTutorialPanel* Spawn(engine::Vec3 maskPos) override;
  void OnClick();
  void OnClickLong();

 private:
  // The topping of the tray at this index among the scene's active trays.
  static void AddTopping(const std::vector<int>& indexes, size_t which);
};

// A drink: its tap lets the level run and serves one drink from the drink
// group. The back key is left as it is.
class WaterFoodTutorialPanel : public FoodTutorialPanel {
 public:
  TV_BEHAVIOUR(WaterFoodTutorialPanel, FoodTutorialPanel)

  FoodTutorialPanel* Spawn(engine::Vec3 maskPos) override;
  void OnClick();

 private:
  engine::Routine ServeAndClose();
  bool tapped_ = false;
};

// The first burned food: two quick taps on the station throw it away. The
// taps are timed in real seconds, since the level stands still.
class FoodTossTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  engine::Ref<engine::Object> mask;
  engine::Ref<engine::Object> focusBtn;
  float timeStamp = -1;
  TV_BEHAVIOUR(FoodTossTutorialPanel, engine::Behaviour, popUpClip, mask, focusBtn, timeStamp)

  // The station whose food burned, set at the opening.
  engine::Ref<Machine> burnMachine;

  // Real seconds within which a second tap throws the food away.
  static constexpr double DoubleTapSeconds = 0.5;

  FoodTossTutorialPanel* Spawn(Machine* machine);
  void OnClick();
};

// The hearts objective, in two taps: the text, then the customer's heart.
class HeartTutorialPanel : public engine::Behaviour {
 public:
  engine::Vec3 maskPos;
  std::string popUpClip;
  engine::Ref<engine::Object> mask;
  engine::Ref<engine::Text> tutorialMessage;
  int clickCount = 0;
  TV_BEHAVIOUR(HeartTutorialPanel, engine::Behaviour, maskPos, popUpClip, mask, tutorialMessage, clickCount)

  HeartTutorialPanel* Spawn(engine::Vec3 heartPos);
  void OnClick();
};

// The level map's Play button, pointed at 3 s after the pointer is made; its
// tap presses Play and frees the back key.
class PlayBtnTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  std::vector<engine::Ref<engine::Object>> children;
  TV_BEHAVIOUR(PlayBtnTutorialPanel, engine::Behaviour, popUpClip, children)

  static constexpr float ShowDelay = 3;

  void Start() override;
  void OnClick();
  // The pointer is showing and can be tapped.
  bool shown() const { return shown_; }

 private:
  engine::Routine ShowLater();
  bool shown_ = false;
  bool tapped_ = false;
};
