// The seven kinds of gameplay tip. Each reads the payload of one message
// type; a message too short for what the kind reads is not handled. A tip
// completes (and is recorded) when its popup opens.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "tutorials/GameEvent.h"
#include "tutorials/TipPanels.h"

// The level's condition, at its start (OnGameStart [2]).
class ConditionTutorial : public GameEvent {
 public:
  int condition = 1;
  engine::Ref<ConditionTutorialPanelController> tutorialPanel;
  TV_TIP_KIND(ConditionTutorial, condition, tutorialPanel)

  void HandleMessage(const Message& message) override;
  // The explanation of a condition type; empty for any other value.
  static std::string ConditionText(int conditionType);
};

// The level's limit, at its start (OnGameStart [1]).
class TimeLimitTutorial : public GameEvent {
 public:
  int limit = 1;
  engine::Ref<ConditionTutorialPanelController> tutorialPanel;
  TV_TIP_KIND(TimeLimitTutorial, limit, tutorialPanel)

  void HandleMessage(const Message& message) override;
};

// A broken condition (OnConditionViolate [0], at [1]): shown at every
// breaking, never completed.
class ConditionViolateTutorial : public GameEvent {
 public:
  int condition = 1;
  engine::Ref<ConditionViolatePanelController> tutorialPanel;
  TV_TIP_KIND(ConditionViolateTutorial, condition, tutorialPanel)

  void HandleMessage(const Message& message) override;
  static std::string ViolationText(int conditionType);
};

// A new dish in an order (OnFoodOrder [0], at [1]).
class FoodTutorial : public GameEvent {
 public:
  int foodId = 1;
  engine::Ref<FoodTutorialPanel> tutorialPanel;
  TV_TIP_KIND(FoodTutorial, foodId, tutorialPanel)

  void HandleMessage(const Message& message) override;
};

// The first burned food (OnFoodBurned, the station at [2]). A burn in a
// level whose condition forbids throwing food away leaves the tip pending:
// its double tap would throw the food and end the attempt.
class FoodTossTutorial : public GameEvent {
 public:
  engine::Ref<FoodTossTutorialPanel> tutorialPanel;
  TV_TIP_KIND(FoodTossTutorial, tutorialPanel)

  void HandleMessage(const Message& message) override;
};

// The hearts objective, at the first seated customer (HeartGoal, at [0]).
class HeartGoalTutorial : public GameEvent {
 public:
  engine::Ref<HeartTutorialPanel> tutorialPanel;
  TV_TIP_KIND(HeartGoalTutorial, tutorialPanel)

  void HandleMessage(const Message& message) override;
};

// The Play button of one level's map (OnOpenLevelSelect or OnFocusLevel,
// [0] chapter and [1] level).
class PlayBtnTutorial : public GameEvent {
 public:
  int chapter = 0;
  int level = 0;
  engine::Ref<PlayBtnTutorialPanel> tutorialPanel;
  TV_TIP_KIND(PlayBtnTutorial, chapter, level, tutorialPanel)

  void HandleMessage(const Message& message) override;
};
