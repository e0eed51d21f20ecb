// Step runners that teach one station each, on the reference frame with their
// own panels, delays and actions: the apple-pie oven, the foie-gras pan, the
// king crab, the cheese station, a tapped self-plating station (the orange
// runner, reused for any such station), the yakitori grill, the pizza
// assembly, the burger and the asparagus steamer.
#pragma once
#include "engine/Ref.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "stations/ApplePieMachine.h"
#include "stations/CrabMachine.h"
#include "stations/Dispensers.h"
#include "stations/PizzaStations.h"
#include "stations/RefillMachine.h"
#include "tutorials/TutorialChain.h"

class ApplePieTutController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 oven, 3 topping, 4 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<ApplePieMachineController> machine;
  engine::Ref<ToppingIngredient> ingredientTopping;  // optional
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(ApplePieTutController, TutorialChain, tutorialPanels, ingredientHolder, machine, ingredientTopping,
               servePlate)
  void Start() override;
  virtual void OnClickHolderTut();
  void OnClickOrderTut();
  void OnClickMachineTut();
  void OnClickToppingTut();
  // The serve step, in this runner.
  void OnClickIngredientTut();

 private:
  engine::Routine DelayToppingTut();
  engine::Routine DelayFoodTut();
};

class FoieGrasMachineTutorialController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 station, 3 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<Machine> machine;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(FoieGrasMachineTutorialController, TutorialChain, tutorialPanels, ingredientHolder, machine, servePlate)
  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnClickFoodTut();
  void OnClickOrderTut();
  void OnClickMachineTut();
};

class KingCrabTutController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 crab slot, 3 seasoning, 4 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientKingCrabController> ingredientHolder;
  engine::Ref<CrabMachineLevelController> machine;
  engine::Ref<ToppingIngredient> ingredientTopping;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(KingCrabTutController, TutorialChain, tutorialPanels, ingredientHolder, machine, ingredientTopping,
               servePlate)
  void Start() override;
  virtual void OnClickKingCrabHolderTut();
  void OnClickOrderTut();
  void OnClickMachineTut();
  void OnClickGiaViTut();
  void OnClickFoodTut();
};

// The cheese station plates its food by itself, so there is no station tap.
class CheeseCakeTutController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<CheeseMachineController> machine;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(CheeseCakeTutController, TutorialChain, tutorialPanels, ingredientHolder, machine, servePlate)
  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnClickFoodTut();
  void OnClickOrderTut();
};

// A station started by tapping it that plates its food by itself.
class OrangeMachineTutorial : public TutorialChain {
 public:
  engine::Ref<engine::Object> orderTutPanel;
  engine::Ref<engine::Object> MachineTutPanel;
  engine::Ref<engine::Object> FoodTutPanel;
  engine::Ref<::Machine> Machine;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(OrangeMachineTutorial, TutorialChain, orderTutPanel, MachineTutPanel, FoodTutPanel, Machine, servePlate)
  void Start() override;
  void OnClickOrderTut();
  void OnClickMachineTut();
  void OnClickFoodTut();
};

// The holder starts a grill that plates its food by itself; only the
// station's id is known, for the wait.
class YakitoriTutorialController : public TutorialChain {
 public:
  int machineId = 0;
  engine::Ref<engine::Object> orderTutPanel;
  engine::Ref<engine::Object> IngredientHolderTutPanel;
  engine::Ref<engine::Object> FoodTutPanel;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(YakitoriTutorialController, TutorialChain, machineId, orderTutPanel, IngredientHolderTutPanel,
               FoodTutPanel, ingredientHolder, servePlate)
  void Start() override;
  void OnClickOrderTut();
  void OnClickHolderTut();
  void OnClickFoodTut();
};

// Topping on the pizza base, the plate into the oven, the oven to the
// customer. The oven's work time is always that of the oven slots' kind.
class PizzaMachineTutorialController : public TutorialChain {
 public:
  static constexpr int kOvenId = 1700;
  // 0 order, 1 topping, 2 plate, 3 oven.
  TutorialPanels tutorialPanels;
  engine::Ref<ToppingIngredientPizza> ingredientTopping;
  engine::Ref<PizzaMachineController> pizzaMachine;
  engine::Ref<PizzaPlateController> pizzaPlate;
  engine::Ref<IngredientsPizzaHolder> pizzaHolder;
  TV_BEHAVIOUR(PizzaMachineTutorialController, TutorialChain, tutorialPanels, ingredientTopping, pizzaMachine,
               pizzaPlate, pizzaHolder)
  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnClickMachineTut();
  void OnClickOrderTut();
  void OnClickToppingTut();

 private:
  engine::Routine DelayPizzaHolderTut();
};

// Bun, then steak; the steak's wait ignores instant cook.
class BurgerTutorialController : public TutorialChain {
 public:
  engine::Ref<engine::Object> orderTut;
  engine::Ref<engine::Object> bunTut;
  engine::Ref<engine::Object> steakTut;
  engine::Ref<engine::Object> steakmachineTut;
  engine::Ref<engine::Object> burgerTut;
  engine::Ref<BunMachine> bunMachine;
  engine::Ref<IngredientHolder> steakHolder;
  engine::Ref<::Machine> steakMachine;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(BurgerTutorialController, TutorialChain, orderTut, bunTut, steakTut, steakmachineTut, burgerTut,
               bunMachine, steakHolder, steakMachine, servePlate)
  void Start() override;
  void OnClickOrderTut();
  void OnClickBunTut();
  void OnClickSteakTut();
  void OnClickSteakMachineTut();
  void OnClickBurgerTut();
};

// Two stations: the tapped asparagus steamer, which plates by itself, and a
// holder-fed station whose food takes a topping. The asparagus panel waits
// for what is left of the steamer's time, or for as long as it has been done.
class AsparagusMachineTutorialController : public TutorialChain {
 public:
  // 0 order, 1 steamer, 2 holder, 3 station, 4 topping, 5 asparagus serve, 6 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<::Machine> machine;
  engine::Ref<::Machine> asparagusMachine;
  engine::Ref<ToppingIngredient> ingredientTopping;
  engine::Ref<ServePlateController> FoodservePlate;
  engine::Ref<ServePlateController> asparagusServePlate;
  float startTime = 0;  // game seconds when the steamer was started
  TV_BEHAVIOUR(AsparagusMachineTutorialController, TutorialChain, tutorialPanels, ingredientHolder, machine,
               asparagusMachine, ingredientTopping, FoodservePlate, asparagusServePlate, startTime)
  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnClickFoodTut();
  void OnClickOrderTut();
  void OnclickAsparagusMachine();
  void OnClickChickenMachineTut();
  void OnClickIngredientTut();
  void OnClickAsparagusFood();

 private:
  engine::Routine DelayAsparagusTut();
};
