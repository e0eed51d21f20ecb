// Drink plates that repeat the serving plate's behaviour without being
// serving plates by type: a station fills them only through a list of their
// own kind, and topping trays and plate searches, which look for serving
// plates, never reach them. They hold one food, take a new one from a
// station, merge an ingredient onto it, serve on a tap and, under
// auto-serve, by themselves. The members differ in how they start and how
// they switch their tap area.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Selectable.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Food.h"
#include "level/ServePlateController.h"

class DispenserPlate : public engine::Selectable {
 public:
  int id = 100;
  engine::Ref<Food> activeFood;
  engine::Ref<engine::SpriteRenderer> dish;
  std::vector<std::string> dishSprites;
  std::string addIngredientSfx;
  std::string foodServeSfx;
  engine::Ref<engine::Object> autoServeEffect;

  void OnSelect(const engine::Finger& finger) override;
  // Serves by itself while auto-serve is armed, also after the level ended.
  void Update() override;
  virtual bool StoreCookedFood(int id);
  virtual void ServeFood();
  bool AddIngredient(int id);

 protected:
  // How the tap area follows the food.
  enum class TapArea { None, Own, OwnWhenSet };
  virtual TapArea Area() const = 0;
  virtual engine::Ref<engine::BoxCollider2D>* Collider() { return nullptr; }
  // Fetches the own box tap area and turns it off (when the rule has one).
  void TakeTapArea();
  void SetTappable(bool on);
  void ShowDish(int level);
};

class CocktailPlateController : public DispenserPlate {
 public:
  int plateLevel = 0;
  TV_BEHAVIOUR(CocktailPlateController, engine::Selectable, id, activeFood, dish, dishSprites, addIngredientSfx,
               foodServeSfx, autoServeEffect, plateLevel)
  // The dish by the station level in the player's record.
  void Start() override;

 protected:
  TapArea Area() const override { return TapArea::None; }
};

class SodaPlateController : public DispenserPlate {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  TV_BEHAVIOUR(SodaPlateController, engine::Selectable, id, activeFood, dish, dishSprites, addIngredientSfx,
               foodServeSfx, autoServeEffect, boxCollider2D)
  // Its dish picture is never shown.
  void Start() override;

 protected:
  TapArea Area() const override { return TapArea::Own; }
  engine::Ref<engine::BoxCollider2D>* Collider() override { return &boxCollider2D; }
};

class JuicePlateController : public DispenserPlate {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  TV_BEHAVIOUR(JuicePlateController, engine::Selectable, id, activeFood, dish, dishSprites, addIngredientSfx,
               foodServeSfx, autoServeEffect, boxCollider2D)
  void Start() override;

 protected:
  TapArea Area() const override { return TapArea::OwnWhenSet; }
  engine::Ref<engine::BoxCollider2D>* Collider() override { return &boxCollider2D; }
};

class KingCrabPlateController : public DispenserPlate {
 public:
  int idPlate = 0;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  TV_BEHAVIOUR(KingCrabPlateController, engine::Selectable, id, activeFood, dish, dishSprites, addIngredientSfx,
               foodServeSfx, autoServeEffect, idPlate, boxCollider2D)
  void Start() override;

 protected:
  TapArea Area() const override { return TapArea::Own; }
  engine::Ref<engine::BoxCollider2D>* Collider() override { return &boxCollider2D; }
};

// A serving plate that starts with its tap area off and the scene's dish.
class OrangePlate : public ServePlateController {
 public:
  TV_BEHAVIOUR(OrangePlate, ServePlateController)
  void Start() override;
};

// Scene dressing of the orange-juice counter: no behaviour of its own.
class OrangeJuiceMachine : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(OrangeJuiceMachine, engine::Behaviour)
};
