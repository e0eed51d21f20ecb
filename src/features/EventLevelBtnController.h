// One level of an event restaurant's map: its number, its look (won, current,
// locked) and its key once won, and the selection of the level on a tap. The
// button that shows the map's focus level selects itself once it is ready.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class EventLevelSelectorController;

class EventLevelBtnController : public engine::Behaviour {
 public:
  int chapter = 0;
  int index = 0;  // the level number
  std::vector<std::string> cakeSprites;  // 0 won, 1 current, 2 locked
  engine::Ref<engine::Image> cakeBackground;
  engine::Ref<engine::Object> focusFrame;
  engine::Ref<engine::Object> key;
  engine::Ref<engine::Text> levelIndex;
  bool canInteract = false;
  TV_BEHAVIOUR(EventLevelBtnController, engine::Behaviour, chapter, index, cakeSprites, cakeBackground, focusFrame, key,
               levelIndex, canInteract)

  // The map of this button's restaurant, found when it is prepared.
  engine::Ref<EventLevelSelectorController> levelSelector;

  static constexpr float SetUpDelay = 0.1f;

  // Starts DelayInit; one still running for another level is dropped.
  void Init(int c, int n);
  engine::Routine DelayInit(int c, int n);
  void OnSelectLevel();
  void OnLostFocus();

 private:
  engine::Coroutine setUp_;
};
