// The step runners of the ice-cream station level and of the two in-level
// booster levels (ice cream and pudding). Each shows its panels one at a time
// with the level frozen; a panel's tap lets time run, removes the panel and
// does what the panel explains; the last tap starts the level loop and
// removes the runner. The scene's ice-cream button is authored refused
// (`isTut`) until a runner here lets it work.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "tutorials/TutorialChain.h"

class CustomerController;
class IceCreamItem;
class IceCreamMachine;
class PuddingItemController;
class ServePlateController;

// Take the order, start the ice-cream station, serve its dish.
class IceCreamTutorialController : public TutorialChain {
 public:
  engine::Ref<engine::Object> orderTut;
  engine::Ref<engine::Object> iceCreamMachineTut;
  engine::Ref<engine::Object> iceCreamTut;
  engine::Ref<IceCreamMachine> iceCreamMachine;
  engine::Ref<ServePlateController> servePlate;
  TV_BEHAVIOUR(IceCreamTutorialController, TutorialChain, orderTut, iceCreamMachineTut, iceCreamTut,
               iceCreamMachine, servePlate)

  static constexpr float kStartDelay = 1;
  static constexpr float kStationDelay = 0.1f;
  static constexpr float kServeMargin = 0.25f;

  void Start() override;
  void OnClickOrderTut();
  void OnClickIceCreamMachineTut();
  void OnClickIceCreamTut();

 private:
  engine::Routine DelayIceCreamMachineTut();
  engine::Routine DelayIceCreamTut();
};

// The ice-cream booster: used on the waiting customer, then explained.
class IceCreamSelectTutorial : public TutorialChain {
 public:
  engine::Ref<engine::Object> characterTutPanel;
  engine::Ref<engine::Object> iceCreamTutPanel;
  engine::Ref<engine::Object> AutoTutPanel;
  engine::Ref<IceCreamItem> iceCreamItem;
  engine::Ref<CustomerController> customer;
  TV_BEHAVIOUR(IceCreamSelectTutorial, TutorialChain, characterTutPanel, iceCreamTutPanel, AutoTutPanel,
               iceCreamItem, customer)

  static constexpr float kStartDelay = 1;
  static constexpr float kUseDelay = 0.2f;
  static constexpr float kAutoDelay = 1;

  void Start() override;
  void OnClickCharacterTut();
  void OnClickUseIceCream();
  void OnClickAutoTut();

 private:
  engine::Routine DelayEnableIceCreamTut();
  engine::Routine DelayEnableAutoTut();
};

// One panel: the loop starts, then a pudding is used and the ice-cream
// button released.
class PuddingTutorialController : public TutorialChain {
 public:
  engine::Ref<engine::Object> puddingTutorialPanel;
  engine::Ref<PuddingItemController> puddingItem;
  engine::Ref<IceCreamItem> iceCreamItem;
  TV_BEHAVIOUR(PuddingTutorialController, TutorialChain, puddingTutorialPanel, puddingItem, iceCreamItem)

  static constexpr float kStartDelay = 1;

  void Start() override;
  void OnClickUsePudding();
};

// Kept for the scenes that carry it; it does nothing.
class IceCreamItemTutController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(IceCreamItemTutController, engine::Behaviour)
};
