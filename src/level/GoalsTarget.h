// The goal board shown over the restaurant as a level starts: the objective
// and the condition for 4 s with the back key locked, then the start of the
// game announced on the message bus (tutorials and tips wait for it).
#pragma once
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Animator;
}

class GoalsTarget : public engine::Behaviour {
 public:
  // Sprite renderers.
  engine::Ref<engine::Object> objectiveIcon;
  engine::Ref<engine::Object> conditionIcon;
  engine::Ref<engine::Text> objectiveText;
  std::vector<std::string> objectiveSprites;
  std::vector<std::string> limitSprites;
  std::vector<std::string> conditionSprites;
  engine::Ref<engine::Object> blankLayer;
  LevelData levelData;
  engine::Ref<engine::Animator> anim;
  TV_BEHAVIOUR(GoalsTarget, engine::Behaviour, objectiveIcon, conditionIcon, objectiveText, objectiveSprites,
               limitSprites, conditionSprites, blankLayer)

  void Start() override;

 private:
  engine::Routine Show();
};
