// The level map of a restaurant's detail panel: rows of three level buttons
// up to the end of the section the player is in, closed by the section's key
// box; the details of the selected level (wins, objective, limit, condition)
// and Play, which starts the level in its play scene or its one-time
// tutorial scene. The map keeps nothing between openings: it is derived from
// the level states, the restaurant's sections and the level just passed.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "menu/LevelBtnContainer.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelMapRows.h"
#include "menu/SubLevelBtnController.h"

class LevelSelectorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> levelSelectPanel;
  std::vector<engine::Ref<SubLevelBtnController>> subLevelBtns;  // marker i: win i + 1
  engine::Ref<engine::Image> objectiveIcon;
  engine::Ref<engine::Image> limitIcon;
  engine::Ref<engine::Image> conditionIcon;
  engine::Ref<engine::Text> objectiveText;
  std::vector<std::string> objectiveSprites;  // by type value minus 1
  std::vector<std::string> limitSprites;
  std::vector<std::string> conditionSprites;
  engine::Ref<engine::RectTransform> levelContainer;  // parent of the rows, scrolled vertically
  engine::Ref<engine::Object> playBtn;
  engine::Ref<engine::Object> notify;  // instead of Play for a level won three times
  engine::Ref<engine::Object> extraJob;
  engine::Ref<engine::Object> detailLevel;
  engine::Ref<LevelBtnContainer> levelBtnContainer;  // the row template
  engine::Ref<engine::Object> tapParticle;
  TV_BEHAVIOUR(LevelSelectorController, engine::Behaviour, levelSelectPanel, subLevelBtns, objectiveIcon, limitIcon,
               conditionIcon, objectiveText, objectiveSprites, limitSprites, conditionSprites, levelContainer, playBtn,
               notify, extraJob, detailLevel, levelBtnContainer, tapParticle)

  static constexpr float PlayDelay = 0.6f;
  // Within this many units of its target a scroll has arrived.
  static constexpr float ScrollArrival = 20;

  // A destroyed button reads as no selection.
  engine::Ref<LevelBtnController> currentLevelBtn;
  std::vector<engine::Ref<engine::Object>> activeLvlContainer;  // rows, top to bottom
  bool isScrollDirty = false;
  bool isLockUI = false;
  int targetScrollValue = 0;
  int focusLevelIndex = 0;
  engine::UIRect levelContainerRect;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void Init(int chapter);
  void HidePanel();
  void OnSelectLevel(LevelBtnController* levelBtn);
  void ShowDetailLevel(int chapter, int id);
  void OnClickPlay();
  int GetContentScrollPos(int levelIndex) const;
  void FocusBoxKey();
  void FocusCurrentLevel();
  void FocusLevel(int level);
  int GetFocusLevelIndex();
  LevelBtnController* GetLevelBtn(int chapter, int id) const;
  void OnClickOpenLevelBox();
  bool IsEnableGiftBox();
  void OnFindExtraJob();

 private:
  engine::Routine Play();
  void ScrollTo(int target);
  levelmap::MapRows<LevelBtnContainer> Rows();
};
