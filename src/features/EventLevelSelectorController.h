// The level map of an event restaurant, one per restaurant in the main menu:
// rows of three level buttons up to the end of the stage shown, closed by the
// stage's chest, the details of the selected level, and Play, which spends
// the energy and the armed boosters and loads the restaurant's play scene.
// Event levels are won once, so a won level has no Play. The map keeps
// nothing between openings: it is derived from the event record, the paid
// chests and the level just won. Returning from one of its levels reopens it.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/EventLevelBtnContainer.h"
#include "features/EventLevelBtnController.h"
#include "menu/LevelMapRows.h"
#include "menu/SubLevelBtnController.h"

class EventLevelSelectorController : public engine::Behaviour {
 public:
  int eventResId = 51;
  engine::Ref<engine::Object> levelSelectPanel;
  std::vector<engine::Ref<SubLevelBtnController>> subLevelBtns;
  engine::Ref<engine::Image> objectiveIcon;
  engine::Ref<engine::Image> limitIcon;
  engine::Ref<engine::Image> conditionIcon;
  engine::Ref<engine::Text> objectiveText;
  engine::Ref<engine::Text> restaurantText;
  std::vector<std::string> objectiveSprites;  // by kind - 1
  std::vector<std::string> limitSprites;
  std::vector<std::string> conditionSprites;
  engine::Ref<engine::RectTransform> levelContainer;  // the scrolled content that holds the rows
  engine::Ref<engine::Object> playBtn;
  engine::Ref<EventLevelBtnContainer> levelContainerTemplate;
  engine::Ref<engine::Object> tapParticle;
  TV_BEHAVIOUR(EventLevelSelectorController, engine::Behaviour, eventResId, levelSelectPanel, subLevelBtns,
               objectiveIcon, limitIcon, conditionIcon, objectiveText, restaurantText, objectiveSprites, limitSprites,
               conditionSprites, levelContainer, playBtn, levelContainerTemplate, tapParticle)

  static constexpr float StartDelay = 0.25f;
  static constexpr float PlayDelay = 1;
  static constexpr float HideDelay = 0.2f;
  static constexpr float ScrollArrival = 20;
  static constexpr float ScrollMinSpeed = 500;

  engine::Ref<EventLevelBtnController> currentLevelBtn;
  std::vector<engine::Ref<engine::Object>> activeLvlContainer;  // rows, top to bottom
  bool isScrollDirty = false;
  bool isLockUI = false;
  int targetScrollValue = 0;
  int focusLevelIndex = 0;
  engine::UIRect levelContainerRect;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Init(int chapter);
  void OnSelectLevel(EventLevelBtnController* btn);
  void OnClickPlay();
  void HidePanel();
  int GetContentScrollPos(int levelIndex) const;
  void OnClickOpenLevelBox();
  int GetFocusLevelIndex() const { return focusLevelIndex; }
  EventLevelBtnController* GetLevelBtn(int chapter, int id) const;

 private:
  engine::Routine StartSequence();
  engine::Routine Play();
  engine::Routine Hide();
  void ScrollTo(int level);
  void PopPlay();
  levelmap::MapRows<EventLevelBtnContainer> Rows();
  engine::Coroutine hiding_;
  engine::Coroutine playing_;
};
