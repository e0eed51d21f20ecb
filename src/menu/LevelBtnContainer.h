// One row of the level map: up to three level buttons, and on the last row
// the section's key box in the first slot left empty.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "menu/KeyBoxBtnController.h"
#include "menu/LevelBtnController.h"

class LevelBtnContainer : public engine::Behaviour {
 public:
  std::vector<engine::Ref<LevelBtnController>> levelBtns;  // left to right
  engine::Ref<KeyBoxBtnController> keyBox;                 // the box's template
  TV_BEHAVIOUR(LevelBtnContainer, engine::Behaviour, levelBtns, keyBox)

  // A new row from this template under `parent`, set up with Init.
  engine::Object* Spawn(int chapter, const std::vector<int>& levelsIndex, engine::Object* parent, bool isLastContainer);
  void Init(int chapter, const std::vector<int>& levelsIndex, bool isLastContainer);
  LevelBtnController* GetLevelBtn(int chapter, int id) const;
};
