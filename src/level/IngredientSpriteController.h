// A picture that follows the upgrade level of an ingredient, else of a
// station kind (1100 in either id: not set), each time it is shown.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/view/SpriteRenderer.h"

class IngredientSpriteController : public engine::Behaviour {
 public:
  static constexpr int kNotSet = 1100;

  int ingredientId = kNotSet;
  int MachineId = kNotSet;
  std::vector<std::string> sprites;
  engine::Ref<engine::SpriteRenderer> foodSprite;
  int ingredientLevel = 1;
  TV_BEHAVIOUR(IngredientSpriteController, engine::Behaviour, ingredientId, MachineId, sprites, foodSprite,
               ingredientLevel)

  void OnEnable() override;
};
