// The self-refilling dispensers: they start their first batch one frame
// after they are created and, standing idle with an empty shown plate, the
// next one at once. A finished batch is held for 0.1 s, then put on every
// empty shown plate. A tap serves a waiting customer from the first plate
// with food and starts the batch over. ServeFood is false: under auto-serve
// the plates serve by themselves. One base runs the cycle; each member gives
// its traits (skin, stages, tap, start, instant-cook offset).
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/Food.h"
#include "level/ServePlateController.h"
#include "stations/SceneList.h"
#include "stations/StationFrame.h"

class RefillMachine : public StationFrame {
 public:
  static constexpr float kHoldSeconds = 0.1f;

  enum class Skin { StationLevel, IngredientLevel };
  struct Stage {
    std::string name;  // none: nothing plays
    bool loop = false;
    float speed = 0;  // the speed-taking form when set
  };
  struct Traits {
    Skin skin = Skin::StationLevel;
    bool startsItself = true;  // the first batch, and again from Standby
    bool serves = true;        // a tap handler of its own
    Stage work{"lv1", true};
    Stage workEnds{"lv1"};
    bool idleAtHoldEnd = true;
    bool idleBeforeFill = false;
    engine::Vec3 effectOffset{0, 0, -1};
    bool pausesWhenStopped = true;
    // Its first child and clock show only when unlocked; locked, it stays paused.
    bool lockHides = false;
  };

  std::vector<engine::Ref<ServePlateController>> plates;
  std::string foodServeSfx;
  bool isMachineUnlock = false;

  void Start() override;
  void Update() override;
  // Serves a waiting customer from the first plate with food, then starts over.
  void OnSelect();
  void OnSelectUp() {}

  bool FillIngredent() override;
  bool ServeFood() override { return false; }
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 protected:
  virtual const Traits& traits() const = 0;
  virtual void ChooseLooks();
  virtual void PlayWork() { PlayStage(traits().work); }
  virtual void WhileWorking() {}
  virtual void WorkEnded() { PlayStage(traits().workEnds); }
  virtual void PlayIdle() { Play("idle", false); }
  virtual void PauseLooks();
  void PlayStage(const Stage& stage);
  engine::Routine FirstBatch();
  // The common creation: clock, work time, the scene's animation wrapper.
  void CreateDispenser(Reads reads);
  bool Waiting() const;

 private:
  void FillPlates();
};

class GreenTeaMachine : public RefillMachine {
 public:
  TV_BEHAVIOUR(GreenTeaMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, foodServeSfx, isMachineUnlock)
  TV_STATION_TRAITS()
};

class JuiceMachineController : public RefillMachine {
 public:
  TV_BEHAVIOUR(JuiceMachineController, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, isMachineUnlock, foodServeSfx)
  TV_STATION_TRAITS(t.work = {"on", true}; t.workEnds = {"off"}; t.idleAtHoldEnd = false)
};

class KachangMachine : public RefillMachine {
 public:
  engine::Ref<MachineAnimationController> machineBody;
  TV_BEHAVIOUR(KachangMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, machineBody, isMachineUnlock)
  TV_STATION_TRAITS(t.serves = false; t.workEnds = {}; t.effectOffset = {})

 protected:
  void ChooseLooks() override;
  void PlayWork() override;
  void PlayIdle() override;
};

class SodaMachineController : public RefillMachine {
 public:
  engine::Ref<engine::SpriteRenderer> machineBody;
  engine::Ref<engine::SpriteRenderer> machineBodyCoc;
  std::vector<std::string> machineBodiesSprites;
  std::vector<std::string> machineBodiesCoc;
  TV_BEHAVIOUR(SodaMachineController, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, machineBody, machineBodyCoc, machineBodiesSprites, machineBodiesCoc, foodServeSfx,
               isMachineUnlock)
  TV_STATION_TRAITS(t.skin = Skin::IngredientLevel; t.work = {"doing", true}; t.idleAtHoldEnd = false;
                    t.pausesWhenStopped = false)

 protected:
  void ChooseLooks() override;
  void PlayWork() override;
  void WhileWorking() override;
  void WorkEnded() override;

 private:
  void ShowCup(bool on);
  SceneList plateList_{"plates"};
};

class SoupMachine : public RefillMachine {
 public:
  engine::Ref<engine::SpriteRenderer> machineBody;
  std::vector<std::string> machineBodiesSprites;
  TV_BEHAVIOUR(SoupMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect, autoServeEffect,
               machineBody, machineBodiesSprites, isMachineUnlock)
  TV_STATION_TRAITS(t.skin = Skin::IngredientLevel; t.serves = false; t.workEnds = {"lv4"}; t.effectOffset = {})

 protected:
  void ChooseLooks() override;
};

class PizzaCocktailMachineController : public RefillMachine {
 public:
  TV_BEHAVIOUR(PizzaCocktailMachineController, Machine, clockPos, clockTemplate, activeClock, plates, foodServeSfx,
               instantCookEffect, autoServeEffect, isMachineUnlock)
  TV_STATION_TRAITS(t.skin = Skin::IngredientLevel; t.work = {"doing"}; t.workEnds = {}; t.idleBeforeFill = true;
                    t.effectOffset = {0, 0, -0.5f})
};

class CheeseMachineController : public RefillMachine {
 public:
  TV_BEHAVIOUR(CheeseMachineController, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, foodServeSfx, isMachineUnlock)
  TV_STATION_TRAITS(t.startsItself = false; t.work = {"doing", false, 1}; t.workEnds = {};
                    t.effectOffset = {0, 0, -0.5f}; t.lockHides = true)
};

// Its glasses stand on the station, one per station level. It refills all of
// them as a batch completes and serves from them itself: by a tap, and every
// frame under auto-serve while the batch is ready.
class WineMachine : public RefillMachine {
 public:
  std::string addIngredientSfx;
  std::vector<engine::Ref<Food>> foods;
  std::vector<engine::Ref<engine::Object>> foodSpawnPos;
  int machineLevel = 0;
  bool isReady = false;
  TV_BEHAVIOUR(WineMachine, Machine, clockPos, instantCookEffect, autoServeEffect, clockTemplate, activeClock,
               foodServeSfx, addIngredientSfx, foods, foodSpawnPos, machineLevel, isReady, isEvent)
  TV_STATION_TRAITS(t.skin = Skin::IngredientLevel; t.workEnds = {"lv4"}; t.effectOffset = {})

  void Start() override;
  void Update() override;
  void OnSelect() { ServeFood(); }
  // A waiting customer gets the first full glass; the work starts over.
  bool ServeFood() override;

 private:
  void Refill();
  SceneList glassList_{"foods"};
  SceneList pointList_{"foodSpawnPos"};
};
