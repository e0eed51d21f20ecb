// The hold-and-burn stations: a holder starts one, it cooks for its work
// time, holds the food until a tap moves it to a plate, and burns it when it
// waits too long; two quick taps throw burned food away and the second chance
// puts it back on hold. One base runs the cycle; each member is a thin class
// registered under its own name with its own field list, and gives its
// traits (reads, tap area, burn times, where it delivers, how it answers a
// tap) and, where its art differs, the stages it plays.
#pragma once
#include <array>
#include <vector>

#include "level/Food.h"
#include "level/ServePlateController.h"
#include "stations/StationFrame.h"

class HoldBurnMachine : public StationFrame {
 public:
  enum class Skin { StationLevel, IngredientLevel };
  enum class Tap { PulseThenServe, ServeOnly, Nothing };

  struct Traits {
    Reads reads = Reads::Normal;
    TapArea area = TapArea::Box;
    Skin skin = Skin::IngredientLevel;
    bool bodySprite = false;  // machineSprites by station level
    // Hold times at tier -1, 0 and 1; none for a station that never burns.
    std::array<float, 3> holdTimes{23, 15, 12};
    bool burns = true;
    bool antiOverCook = true;   // shows its effect and keeps its food from burning
    engine::Vec3 effectOffset;  // where the instant-cook copy appears
    // Merges its product onto a plate's food instead of filling an empty
    // plate, and reports a burn violation at its own position.
    bool merges = false;
    bool violationAtStation = false;  // without merging
    bool startSound = true;           // processSfx as a cycle starts
    bool pausesWhenStopped = true;    // its animation, once the level has ended
    bool tapAreaOffAfterFill = false;
    Tap tap = Tap::PulseThenServe;
    // The first child shows the food while the station has some.
    bool firstChildShowsFood = false;
  };

  std::vector<engine::Ref<ServePlateController>> plates;

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}

  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override;
  void BackToWorkingStatus() override;

 protected:
  virtual const Traits& traits() const = 0;
  // The stages; members with a body animation of their own play both.
  virtual void ChooseLooks();
  virtual void PlayCooking() { Play("lv1"); }
  virtual void PlayDone() { Play("lv2"); }
  virtual void PlayBurned() { Play("lv3"); }
  virtual void PlaySecondChance() { PlayDone(); }
  // Where the instant-cook effect copy appears, from the station.
  virtual engine::Vec3 EffectOffset() const { return traits().effectOffset; }
  virtual void PlayEmpty();
  virtual void PauseLooks();
  // Where ready food goes on a tap: onto the plates, by default.
  virtual bool Deliver();
  // Runs once the food is ready and held.
  virtual void OnCompleted() {}
  // The id a toss reports to the trash bin.
  virtual int TossedFoodId() const { return foodId; }

 private:
  void Complete();
  void Burn();
  void ShowFoodChild(bool on);
};

class CakeMachine : public HoldBurnMachine {
 public:
  TV_BEHAVIOUR(CakeMachine, Machine, clockPos, clockTemplate, plates, instantCookEffect, antiOverCookEffect,
               activeClock, boxCollider2D, originScale)
  TV_STATION_TRAITS(t.skin = Skin::StationLevel; t.effectOffset = {0, 0.45f, 0})
};

class BreadMachine : public HoldBurnMachine {
 public:
  TV_BEHAVIOUR(BreadMachine, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, isEvent, originScale, activeClock, boxCollider2D)
  TV_STATION_TRAITS(t.reads = Reads::Switch; t.bodySprite = true; t.effectOffset = {0, 0, -1};
                    t.tapAreaOffAfterFill = true)
};

class WhippedCreamMachine : public HoldBurnMachine {
 public:
  TV_BEHAVIOUR(WhippedCreamMachine, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates,
               instantCookEffect, antiOverCookEffect, isEvent, activeClock, originScale)
  TV_STATION_TRAITS(t.reads = Reads::Switch; t.area = TapArea::None; t.bodySprite = true)
};

class CroissantMachine : public HoldBurnMachine {
 public:
  TV_BEHAVIOUR(CroissantMachine, Machine, clockPos, clockTemplate, plates, instantCookEffect, antiOverCookEffect,
               activeClock)
  TV_STATION_TRAITS(t.area = TapArea::None; t.holdTimes = {23, 15, 23}; t.tap = Tap::ServeOnly)
};

class LobsterMachine : public HoldBurnMachine {
 public:
  bool ScaleWorkDuration = false;
  TV_BEHAVIOUR(LobsterMachine, Machine, clockPos, clockTemplate, plates, instantCookEffect, antiOverCookEffect,
               activeClock, capsuleCollider2D, originScale, ScaleWorkDuration)
  TV_STATION_TRAITS(t.area = TapArea::Capsule; t.holdTimes = {23, 15, 23}; t.effectOffset = {0, 0, -1})

 protected:
  void PlayCooking() override;
};

// The four members that put their product onto the food a plate holds.
class MergingMachine : public HoldBurnMachine {
 public:
  bool IsMachineStandby() const { return state == MachineStates::Standby; }
};

class GrillPorkMachine : public MergingMachine {
 public:
  TV_BEHAVIOUR(GrillPorkMachine, Machine, activeClock, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, originScale, _collider2D)
  TV_STATION_TRAITS(t.area = TapArea::Any; t.merges = true)
};

class SausageMachine : public MergingMachine {
 public:
  int checkSkin = 0;
  TV_BEHAVIOUR(SausageMachine, Machine, activeClock, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, originScale, _collider2D, checkSkin)
  TV_STATION_TRAITS(t.area = TapArea::Any; t.merges = true; t.effectOffset = {0, 0.4f, 0}; t.firstChildShowsFood = true)

 protected:
  void ChooseLooks() override;
};

class SausageMachineLevel : public MergingMachine {
 public:
  TV_BEHAVIOUR(SausageMachineLevel, Machine, activeClock, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, machineSprite, machineSprites, originScale, _collider2D)
  TV_STATION_TRAITS(t.area = TapArea::Any; t.merges = true; t.bodySprite = true; t.effectOffset = {0, 0.4f, 0};
                    t.firstChildShowsFood = true)
};

class ServePlatePizzaController : public MergingMachine {
 public:
  engine::Ref<Food> activeFood;
  TV_BEHAVIOUR(ServePlatePizzaController, Machine, activeClock, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, machineSprite, machineSprites, originScale, _collider2D, activeFood)
  TV_STATION_TRAITS(t.area = TapArea::Any; t.merges = true; t.bodySprite = true; t.effectOffset = {0, 0.4f, 0};
                    t.firstChildShowsFood = true; t.tap = Tap::Nothing)
};

// Two animations: the body (station-level skin) and the food on it
// (ingredient-level skin, the station's own wrapper).
class TwoPartMachine : public HoldBurnMachine {
 public:
  engine::Ref<MachineAnimationController> machineBodyAnimation;

 protected:
  void ChooseLooks() override;
  void PauseLooks() override;
  void PlayEmpty() override { Play("idle"); }  // the body keeps its pose
  void PlayBody(const std::string& anim, bool loop);
};

class WaffleMachine : public TwoPartMachine {
 public:
  TV_BEHAVIOUR(WaffleMachine, Machine, machineBodyAnimation, clockPos, clockTemplate, plates, instantCookEffect,
               antiOverCookEffect, activeClock, boxCollider2D, originScale)
  TV_STATION_TRAITS()

 protected:
  void PlayCooking() override;
  void PlayDone() override;
};

class StewchickenMachine : public TwoPartMachine {
 public:
  engine::Ref<engine::SpriteRenderer> machineBody;
  std::vector<std::string> machineBodiesSprites;
  TV_BEHAVIOUR(StewchickenMachine, Machine, machineBodyAnimation, clockPos, machineBody, machineBodiesSprites,
               clockTemplate, plates, instantCookEffect, antiOverCookEffect, activeClock, boxCollider2D, originScale)
  TV_STATION_TRAITS()

 protected:
  void ChooseLooks() override;
  void PlayCooking() override;
  void PlayDone() override;
  void PlayBurned() override { Play("lv4"); }
};

// Holds its food until it is delivered: it never burns.
class SashimiMachineController : public HoldBurnMachine {
 public:
  TV_BEHAVIOUR(SashimiMachineController, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates,
               instantCookEffect, isEvent, originScale, activeClock, boxCollider2D)
  TV_STATION_TRAITS(t.reads = Reads::Switch; t.bodySprite = true; t.burns = false; t.antiOverCook = false;
                    t.effectOffset = {0, 0.5f, 0}; t.tapAreaOffAfterFill = true)

 protected:
  void PlayCooking() override;
};
