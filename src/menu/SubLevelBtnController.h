// One of the three win markers of the selected level: lit for a win already
// made, with the key mark on the win that grants the key.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class SubLevelBtnController : public engine::Behaviour {
 public:
  std::vector<std::string> levelBtnSprites;  // 0 not won, 1 won
  std::vector<std::string> starBackgroundSprites;
  engine::Ref<engine::Image> level;
  std::vector<engine::Ref<engine::Image>> starBackgrounds;
  std::vector<engine::Ref<engine::Object>> stars;
  engine::Ref<engine::Object> key;
  TV_BEHAVIOUR(SubLevelBtnController, engine::Behaviour, levelBtnSprites, starBackgroundSprites, level, starBackgrounds,
               stars, key)

  void Init(bool isActive, bool isKey);
};
