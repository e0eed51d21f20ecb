// Step runners that teach two dishes: the first for the customer placed in
// the scene, then, once it is served, a second customer comes in and the
// chain teaches the second dish. The kebab-and-matcha runner stands alone;
// the chicken runner's first dish is its base's, which ends in a hook.
// (The patisserie runner derives from the reference: MachineTutorialController.h.)
#pragma once
#include "engine/Ref.h"
#include "level/CustomerController.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/HauChickenMachine.h"
#include "tutorials/TutorialChain.h"

class MachineTutorialRestaurant10 : public TutorialChain {
 public:
  // 0 order, 1 bun, 2 holder, 3 grill, 4 serve.
  TutorialPanels grillPorkTutPanel;
  // 0 second order, 1 station, 2 serve.
  TutorialPanels matchaTutPanel;
  engine::Ref<Machine> grillPorkMachine;
  engine::Ref<Machine> matchaMachine;
  engine::Ref<Machine> bunMachine;
  engine::Ref<IngredientHolder> GrillporkHolder;
  engine::Ref<ServePlateController> kebabServePlate;
  engine::Ref<ServePlateController> matchaServePlate;
  engine::Ref<CustomerController> customerController;  // inactive until the first serve
  TV_BEHAVIOUR(MachineTutorialRestaurant10, TutorialChain, grillPorkTutPanel, matchaTutPanel, grillPorkMachine,
               matchaMachine, bunMachine, GrillporkHolder, kebabServePlate, matchaServePlate, customerController)
  void Start() override;
  void OnClickOrderTut();
  void OnClickBunTut();
  void OnClickGrillPorkHolderTut();
  void OnClickGrillPorkMachineTut();
  void OnGrillPorkFoodTut();
  void OnClickOrderMatchaTut();
  void OnClickMachineTut();
  void OnClickMatchaFoodTut();
};

// Order, holder, station: the chicken station serves the customer directly.
// Its end is the hook OnFinishTut, which does nothing here: a scene holds the
// chicken runner below, never this one alone.
class BaseMachineTutController : public TutorialChain {
 public:
  // 0 order, 1 holder, 2 station.
  TutorialPanels tutorialPanels;
  engine::Ref<IngredientHauChicken> ingredientHolderChicken;
  engine::Ref<HauChickenMachineController> machineChicken;
  TV_BEHAVIOUR(BaseMachineTutController, TutorialChain, tutorialPanels, ingredientHolderChicken, machineChicken)
  void Start() override;
  virtual void OnClickHolderTut();
  virtual void OnFinishTut() {}
  void OnClickOrderTut();
  void OnClickMachineTut();

 protected:
  engine::Routine DelayMachineTut();
};

class HauChickenTutController : public BaseMachineTutController {
 public:
  // 0 second order, 1 holder, 2 station.
  TutorialPanels tutorialPanels_2;
  engine::Ref<HauChickenMachineController> machineHau;
  engine::Ref<IngredientHauChicken> ingredientHolderHau;
  engine::Ref<CustomerController> customerController;  // inactive until the first serve
  TV_BEHAVIOUR(HauChickenTutController, BaseMachineTutController, tutorialPanels_2, machineHau, ingredientHolderHau,
               customerController)
  void OnFinishTut() override;
  void OnClickOrderTut_2();
  void OnClickHolderTut_2();
  void OnClickMachineTut_2();

 protected:
  // The second dish's station wait, with its own margin.
  engine::Routine DelayMachineTut();
};
