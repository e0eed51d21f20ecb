// A floating text that shows a bonus ("+ 5") for a second and goes.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class ComboTextController : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> comboText;
  TV_BEHAVIOUR(ComboTextController, engine::Behaviour, comboText)

  // A copy of this text at spawnPos under parent, showing comboValue.
  ComboTextController* Spawn(engine::Vec3 spawnPos, engine::Object* parent, const std::string& comboValue);
  void Init(const std::string& comboValue);
};
