// The step runners of the first level a new player plays and of the combo
// level. The first-play chain: the cook, the order, the bread tray, the
// toaster (its panel exactly when the bread is done), the jam, the serve.
// The combo chain: a drink, two plates in a row, then the combo explained.
#pragma once
#include "engine/Object.h"
#include "engine/Ref.h"
#include "tutorials/TutorialChain.h"

class IngredientHolder;
class Machine;
class ServePlateController;
class ToppingIngredient;

class FirstPlayTutorial : public TutorialChain {
 public:
  engine::Ref<engine::Object> characterTut;
  engine::Ref<engine::Object> orderTut;
  engine::Ref<engine::Object> breadTut;
  engine::Ref<engine::Object> breadMachineTut;
  engine::Ref<engine::Object> jamTut;
  engine::Ref<engine::Object> sandwichJamTut;
  engine::Ref<IngredientHolder> breadHolder;
  engine::Ref<Machine> breadMachine;
  engine::Ref<ToppingIngredient> jamTopping;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(FirstPlayTutorial, TutorialChain, characterTut, orderTut, breadTut, breadMachineTut, jamTut,
               sandwichJamTut, breadHolder, breadMachine, jamTopping, servePlate)

  static constexpr float kStartDelay = 0.5f;
  static constexpr float kOrderDelay = 1;
  static constexpr float kStepDelay = 0.25f;

  void Start() override;
  void OnClickCharacterPanel();
  void OnClickOrderTut();
  void OnClickBreadTut();
  void OnClickBreadMachineTut();
  void OnClickJamTut();
  void OnClickSandwichJameTut();

 private:
  engine::Routine Begin();
  engine::Routine DelayOrderTut();
  engine::Routine DelayBreadTut();
  engine::Routine DelayBreadMachineTut();
  engine::Routine DelayJamTut();
  engine::Routine DelaySandwichJamTut();
};

class ComboTutorialController : public TutorialChain {
 public:
  engine::Ref<engine::Object> characterTutorial;
  engine::Ref<engine::Object> coffeTutorial;
  engine::Ref<engine::Object> breadTutorial;
  engine::Ref<engine::Object> jamTutorial;
  engine::Ref<engine::Object> comboTutorial;
  engine::Ref<ServePlateController> breadPlate;
  engine::Ref<ServePlateController> jamPlate;
  TV_BEHAVIOUR(ComboTutorialController, TutorialChain, characterTutorial, coffeTutorial, breadTutorial, jamTutorial,
               comboTutorial, breadPlate, jamPlate)

  static constexpr float kStartDelay = 1;
  static constexpr float kDrinkDelay = 5.5f;
  static constexpr float kPlateDelay = 0.25f;
  static constexpr float kComboDelay = 0.5f;

  void Start() override;
  void OnClickCharacterTut();
  void OnClickCoffeCup();
  void OnClickBread();
  void OnClickBreadJam();
  void OnClickComboTut();

 private:
  engine::Routine DelayActiveCoffee();
  engine::Routine DelayActiveBreadTut();
  engine::Routine DelayActiveBreadJam();
  engine::Routine DelayActiveComboTut();
};
