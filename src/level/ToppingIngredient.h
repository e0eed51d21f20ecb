// A topping tray: a tap adds the topping to the first plate whose food takes
// it. When none does, it points at what is missing: the toppings that must go
// on first, else the first empty plate (a base food is needed), else the base
// food's tray.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/view/SpriteRenderer.h"
#include "level/IngredientHolder.h"
#include "level/ServePlateController.h"

class ToppingIngredient : public engine::Behaviour {
 public:
  int foodId = 10;
  std::vector<std::string> sprites;
  std::vector<engine::Ref<ServePlateController>> plates;
  std::vector<engine::Ref<ToppingIngredient>> priorityIngredient;
  engine::Ref<IngredientHolder> ingredientHolders;
  std::string clickAudio;  // a topping tap makes no sound of its own
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isEvent = false;  // an event restaurant's tray: unlock and level come from the event store
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale;
  engine::Vec3 originPosition;
  bool canAddIngredient = false;
  TV_BEHAVIOUR(ToppingIngredient, engine::Behaviour, foodId, sprites, plates, priorityIngredient, ingredientHolders,
               clickAudio, spriteRenderer, isEvent, isIngredientUnlocked, originScale, originPosition, canAddIngredient)

  void Start() override;
  // The tap.
  void AddIngredient();
  void ScaleIngredient();
  // The flash of a topping that must go on first.
  void DerodirWarning();

 private:
  void ShowHint();
};
