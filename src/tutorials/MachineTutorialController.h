// The reference step runner: order, holder, station, an optional topping,
// serve. Its station is a holding one, started through its holder, whose tap
// moves the food to the plate. Two members share its fields: the flatbread
// grill runner (four panels, no topping step) and the patisserie runner,
// which goes on to a second customer and a tapped mousse station.
#pragma once
#include "engine/Ref.h"
#include "level/CustomerController.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "tutorials/TutorialChain.h"

class MachineTutorialController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 station, 3 topping, 4 serve.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHolder> ingredientHolder;
  engine::Ref<Machine> machine;
  engine::Ref<ToppingIngredient> ingredientTopping;  // optional: no topping step without it
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(MachineTutorialController, TutorialChain, tutorialPanels, ingredientHolder, machine, ingredientTopping,
               servePlate)

  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnClickFoodTut();
  void OnClickOrderTut();
  void OnClickMachineTut();
  void OnClickIngredientTut();

 protected:
  engine::Routine DelayHolderTut();
  engine::Routine DelayMachineTut();
  engine::Routine DelayIngredientTut();
  engine::Routine DelayFoodTut();
  // What the members change of the reference.
  virtual float StartDelay() const { return 1; }
  virtual size_t ServePanel() const { return 4; }
  virtual bool TakesTopping() const;
};

// The flatbread grill: four panels, the serve panel is 3, and no topping step:
// a tray set in the scene is ignored (and said so in the log).
class MachineTutorialController16 : public MachineTutorialController {
 public:
  TV_BEHAVIOUR(MachineTutorialController16, MachineTutorialController)
  void Start() override;

 protected:
  float StartDelay() const override { return 1.5f; }
  size_t ServePanel() const override { return 3; }
  bool TakesTopping() const override { return false; }
};

// The reference's first dish, then a second customer who orders the mousse:
// the first holder is untappable from its tap until the end.
class MachineTutorialRestaurant6 : public MachineTutorialController {
 public:
  // 0 second order, 1 station, 2 serve.
  TutorialPanels tutorialPanels_2;
  engine::Ref<Machine> mousseMachine;
  engine::Ref<ServePlateController> mouseServePlate;
  engine::Ref<CustomerController> customerController;  // inactive until the first serve
  TV_BEHAVIOUR(MachineTutorialRestaurant6, MachineTutorialController, tutorialPanels_2, mousseMachine, mouseServePlate,
               customerController)

  void OnClickHolderTut() override;
  void OnClickFoodTut() override;
  void OnClickOrderTut_2();
  void OnClickMachineTut_2();
  void OnClickFoodTut_2();

 protected:
  // The second dish's station wait, with its own margin.
  engine::Routine DelayMachineTut();
};
