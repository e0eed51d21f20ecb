// One row of an event restaurant's map: up to three level buttons, and on the
// row that closes the stage shown the stage's chest in the first slot left
// empty (so the slots are one more than the levels of a short row).
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "features/EventLevelBoxController.h"
#include "features/EventLevelBtnController.h"

class EventLevelBtnContainer : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EventLevelBtnController>> levelBtns;  // left to right
  engine::Ref<EventLevelBoxController> keyBoxTemplate;
  TV_BEHAVIOUR(EventLevelBtnContainer, engine::Behaviour, levelBtns, keyBoxTemplate)

  // A new row from this template under `parent`, filled by Init.
  engine::Object* Spawn(int chapter, const std::vector<int>& levels, engine::Object* parent, bool isLastContainer);
  void Init(int chapter, const std::vector<int>& levels, bool isLastContainer);
  EventLevelBtnController* GetLevelBtn(int chapter, int id) const;
};
