// The pizza restaurant's chain: a dough holder puts a base on each empty
// pizza plate by itself, topping trays add toppings to it, a tap on the plate
// moves the pizza into the first free oven slot, and the slot bakes it while
// each topping's picture follows the stage (raw, cooked, burned) and serves
// it straight to a customer on a tap. The plate keeps the recipe as the sum
// of its ids, so the slot bakes a fresh food of exactly what was assembled.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/Collider2D.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Food.h"
#include "level/Machine.h"
#include "stations/StationFrame.h"

class PizzaMachineController;

// One assembly plate. Its state never leaves Standby; it is tappable exactly
// while it holds a pizza.
class PizzaPlateController : public Machine {
 public:
  // Every pizza's recipe starts from the base, whatever id the base food has.
  static constexpr int kBaseRecipe = 17000;

  engine::Ref<engine::SpriteRenderer> dish;
  std::vector<std::string> dishSprites;
  std::string addIngredientSfx;
  std::string foodServeSfx;
  std::vector<engine::Ref<PizzaMachineController>> machine;
  int idFood = 0;
  engine::Ref<Food> activeFood;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  TV_BEHAVIOUR(PizzaPlateController, Machine, dish, dishSprites, addIngredientSfx, foodServeSfx, machine, idFood,
               activeFood, boxCollider2D)

  void Start() override;
  // A new base on an empty plate; false when it holds a pizza already.
  virtual bool StoreCookedFood(int id);
  // A topping onto the pizza; false on an empty plate or when the topping
  // makes no dish with what is there.
  bool AddIngredient(int id);
  // The tap: the pizza goes to the first ready slot that takes it.
  void OnSelect();
  void OnSelectUp() {}
  // The tutorial's tap, which leaves the tap area as it is.
  void PizzaTut();

  bool FillIngredent() override { return false; }
  bool ServeFood() override { return false; }
  void TossFood() override;
  // Never burns, so there is nothing to restore.
  void BackToWorkingStatus() override;

 private:
  bool HandOn();
  bool logged_ = false;
};

// A topping tray: adds its topping to the first shown plate whose pizza
// takes it, with a pulse and no sound; a refused topping is not hinted at.
class ToppingIngredientPizza : public engine::Behaviour {
 public:
  int foodId = 10;
  std::vector<engine::Ref<PizzaPlateController>> plates;
  std::vector<engine::Ref<PizzaMachineController>> machine;
  std::vector<std::string> sprites;
  std::string clickAudio;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // An event restaurant's tray: unlock and level come from the event store.
  bool isEvent = false;
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale{1, 1, 1};
  TV_BEHAVIOUR(ToppingIngredientPizza, engine::Behaviour, foodId, plates, machine, sprites, clickAudio, spriteRenderer,
               isEvent, isIngredientUnlocked, originScale)

  void Start() override;
  void AddIngredient();
  void OnSelect() { AddIngredient(); }
  void OnSelectUp() {}
};

// The dough holder: one run at a time flies a base to the first shown empty
// plate and stores it there. It feeds before the level starts and after it
// ends alike; its tap only pulses.
class IngredientsPizzaHolder : public Machine {
 public:
  static constexpr float kFlightSeconds = 0.4f;
  static constexpr float kStoreAfterSeconds = 0.3f;
  static constexpr float kStandbyAfterSeconds = 0.2f;
  static constexpr float kPauseSeconds = 0.15f;

  std::vector<engine::Ref<PizzaPlateController>> plates;
  std::string clickAudio;
  bool isEvent = false;
  engine::Ref<engine::Object> DelayUserBG;
  engine::Ref<engine::SpriteRenderer> ingredientSprite;
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale{1, 1, 1};
  std::vector<engine::Ref<PizzaMachineController>> machine;
  bool isAutoGiveBun = false;
  TV_BEHAVIOUR(IngredientsPizzaHolder, Machine, plates, clickAudio, isEvent, DelayUserBG, ingredientSprite,
               isIngredientUnlocked, originScale, machine, isAutoGiveBun)

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}
  // The tutorial's base on the first plate, shown or not, without a flight.
  void PizzaHolderTut();

  bool FillIngredent() override { return false; }
  // A base on the first shown plate that takes one.
  bool ServeFood() override;
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 private:
  engine::Routine FeedRun();
  void Fly(PizzaPlateController* plate);
};

// One oven slot: idle until its first pizza, then bakes, holds and burns it,
// and serves it straight to a waiting customer.
class PizzaMachineController : public StationFrame {
 public:
  int countMachine = 0;
  engine::Ref<engine::SpriteRenderer> machineBody;
  engine::Ref<engine::SpriteRenderer> locked;
  std::vector<std::string> machineBodiesSprites;
  bool isMachineUnlock = false;
  int idFoodActive = 1;
  engine::Ref<Food> activeFood;
  bool isUnlock = false;
  std::string foodServeSfx;
  TV_BEHAVIOUR(PizzaMachineController, Machine, clockPos, clockTemplate, activeClock, countMachine, instantCookEffect,
               autoServeEffect, antiOverCookEffect, machineBody, locked, machineBodiesSprites, isMachineUnlock,
               idFoodActive, activeFood, isUnlock, boxCollider2D, foodServeSfx)

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}

  bool IsMachineReady() const { return isUnlock && !activeFood; }
  // Takes a pizza of recipe id and starts baking it; false when the slot
  // holds one, or when the recipe has no food to bake.
  virtual bool StoreCookedFood(int id);
  bool AddIngredient(int id);

  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override;
  void BackToWorkingStatus() override;

 private:
  void AutoServe();
  void Burn();
  // The pizza has left the slot, served or thrown away.
  void Emptied();
  // The same step on every topping of the pizza in the slot.
  template <class Step>
  void EachTopping(Step step);
  void SetTrigger(bool on);
};

// One topping's picture on a pizza: raw while baking, cooked when done, red
// when burned. A pizza back in the pool starts raw and untinted.
class IngredientSpritePizzaController : public engine::Behaviour {
 public:
  int ingredientId = 1100;
  std::vector<std::string> sprites;
  std::vector<std::string> spriCooked;
  engine::Ref<engine::SpriteRenderer> foodSprite;
  engine::Color oriColor;
  TV_BEHAVIOUR(IngredientSpritePizzaController, engine::Behaviour, ingredientId, sprites, spriCooked, foodSprite,
               oriColor)

  static constexpr engine::Color kBurned{227 / 255.0f, 89 / 255.0f, 89 / 255.0f, 1};

  void Awake() override;
  void OnDisable() override { IsSecondChange(); }
  void IsDerodir();
  void IsCompleted();
  void IsBurned();
  void IsSecondChange();

 private:
  void Show(const std::vector<std::string>& byLevel);
};

// The lock display of a slot that does not bake.
class PizzaMachineBase : public Machine {
 public:
  int countMachine = 0;
  engine::Ref<engine::SpriteRenderer> machineBody;
  engine::Ref<engine::SpriteRenderer> locked;
  std::vector<std::string> machineBodiesSprites;
  bool isMachineUnlock = false;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<Food> activeFood;
  TV_BEHAVIOUR(PizzaMachineBase, Machine, countMachine, machineBody, locked, machineBodiesSprites, isMachineUnlock,
               boxCollider2D, activeFood)

  void Start() override { Create(); }
  virtual void Create();

  // A lock display cooks nothing; a caller holding it as a station gets a
  // refusal (logged once) instead of an error.
  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override;
  void BackToWorkingStatus() override;

 private:
  void Unsupported(const char* operation);
  bool logged_ = false;
};

// The oven's slots as the scene groups them; it does nothing itself.
class PizzaMultiMachineController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PizzaMachineController>> machines;
  std::vector<engine::Ref<engine::BoxCollider2D>> colider2D;
  int machineLevel = 0;
  bool isEvent = false;
  TV_BEHAVIOUR(PizzaMultiMachineController, engine::Behaviour, machines, colider2D, machineLevel, isEvent)
};
