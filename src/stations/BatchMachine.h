// The batch stations: started by a tap or by a holder, they run their clock
// and at the end of work put a new food on every shown plate that is empty,
// then go back to Standby. They keep nothing on themselves (ServeFood is
// always false), never burn and need no second chance. One base runs the
// cycle; each member gives its traits: how it is started, how long the
// finished batch is held before the plates are filled, which plates it
// shows, its stages and where its instant-cook copy appears.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "level/Food.h"
#include "level/MultiMachineController.h"
#include "level/ServePlateController.h"
#include "stations/SceneList.h"
#include "stations/StationFrame.h"

class BatchMachine : public StationFrame {
 public:
  // Who may start a batch by a tap on the station.
  enum class Tap {
    WhilePlaying,  // playing and unlocked
    OvenScan,      // also: its last scan of the plates found an empty one
    EmptyPlate,    // unlocked and an empty plate shown, playing or not
    None,          // only a holder or a tutorial starts it
  };
  // What follows the end of work before the plates are filled.
  enum class Hold { None, Short, OneFrame, Skewers };
  // Which plates the station shows when it starts.
  enum class PlateRule { UnlockAndCount, StationLevel, Untouched };
  enum class Skin { StationLevel, IngredientLevel };

  struct Traits {
    Reads reads = Reads::Normal;
    TapArea area = TapArea::None;
    Tap tap = Tap::WhilePlaying;
    Hold hold = Hold::None;
    PlateRule plates = PlateRule::UnlockAndCount;
    Skin skin = Skin::StationLevel;
    bool readsUnlock = true;
    bool bodySprite = false;  // machineSprites by station level
    std::string workStage = "lv2";
    bool workLoops = true;
    float workSpeed = 0;    // the speed-taking form when set
    std::string doneStage;  // played as the work ends, before the hold
    bool doneLoops = false;
    bool workSounds = false;  // processSfx and the tap area off as work starts
    engine::Vec3 effectOffset;
    bool idleWhileStopped = false;  // plays "idle" every frame instead of pausing
    bool idleAtSpeed = false;       // the closing "idle" through the speed-taking form
  };

  std::vector<engine::Ref<ServePlateController>> plates;
  bool isMachineUnlock = false;

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}

  bool FillIngredent() override;
  // The player serves from the plates: nothing is ever held here.
  bool ServeFood() override { return false; }
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 protected:
  virtual const Traits& traits() const = 0;
  virtual void ChooseLooks();
  virtual void PlayStage(const std::string& anim, bool loop) { Play(anim, loop); }
  virtual void PauseLooks();
  bool HasEmptyPlate() const;

 private:
  void EndWork();
  void FillPlates();
};

class FrenchFriedMachine : public BatchMachine {
 public:
  TV_BEHAVIOUR(FrenchFriedMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               originScale, isMachineUnlock)
  TV_STATION_TRAITS(t.effectOffset = {-0.6f, 0, 0})
};

class OvenMachineController : public BatchMachine {
 public:
  bool isMachineStandby = false;
  TV_BEHAVIOUR(OvenMachineController, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               originScale, isMachineUnlock, isMachineStandby)
  TV_STATION_TRAITS(t.tap = Tap::OvenScan; t.workStage = "doing"; t.workLoops = false; t.workSpeed = 1;
                    t.effectOffset = {-0.6f, 0, 0}; t.idleAtSpeed = true)
};

class CurryMachine : public BatchMachine {
 public:
  engine::Ref<MachineAnimationController> machineBody;
  TV_BEHAVIOUR(CurryMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect, machineBody,
               isMachineUnlock, originScale)
  TV_STATION_TRAITS(t.tap = Tap::EmptyPlate; t.hold = Hold::Short; t.skin = Skin::IngredientLevel; t.workStage = "lv1";
                    t.idleWhileStopped = true)

 protected:
  void ChooseLooks() override;
};

class IceCreamMachine : public BatchMachine {
 public:
  engine::Ref<engine::SpriteRenderer> machineBody;
  std::vector<std::string> machineBodiesSprites;
  TV_BEHAVIOUR(IceCreamMachine, Machine, clockPos, clockTemplate, activeClock, plates, instantCookEffect,
               autoServeEffect, machineBody, machineBodiesSprites, originScale, isMachineUnlock)
  TV_STATION_TRAITS(t.hold = Hold::Short; t.skin = Skin::IngredientLevel; t.workStage = "lv1"; t.doneStage = "lv4")

 protected:
  void ChooseLooks() override;
};

class MisoMachineController : public BatchMachine {
 public:
  TV_BEHAVIOUR(MisoMachineController, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates,
               instantCookEffect, isEvent, originScale, activeClock, boxCollider2D)
  TV_STATION_TRAITS(t.area = TapArea::Box; t.tap = Tap::None; t.hold = Hold::OneFrame;
                    t.plates = PlateRule::StationLevel; t.skin = Skin::IngredientLevel; t.readsUnlock = false;
                    t.bodySprite = true; t.workStage = "lv1"; t.doneStage = "lv3"; t.doneLoops = true;
                    t.workSounds = true)
};

class TakoyakiMachineController : public BatchMachine {
 public:
  TV_BEHAVIOUR(TakoyakiMachineController, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates,
               instantCookEffect, isEvent, originScale, activeClock, boxCollider2D)
  TV_STATION_TRAITS(t.area = TapArea::Box; t.tap = Tap::None; t.hold = Hold::OneFrame; t.plates = PlateRule::Untouched;
                    t.skin = Skin::IngredientLevel; t.readsUnlock = false; t.bodySprite = true; t.workStage = "lv1";
                    t.doneStage = "lv2"; t.doneLoops = true; t.workSounds = true; t.effectOffset = {0, 0, -1})
};

// Its art is one skewer animator per station level; every stage plays on
// the first machineLevel of them.
class YakitoriMachineController : public BatchMachine {
 public:
  std::vector<engine::Ref<MachineAnimationController>> animationControllers;
  int machineLevel = 0;
  TV_BEHAVIOUR(YakitoriMachineController, Machine, machineSprites, machineSprite, clockPos, clockTemplate, plates,
               animationControllers, instantCookEffect, isEvent, originScale, activeClock, boxCollider2D, machineLevel)
  TV_STATION_TRAITS(t.reads = Reads::Switch; t.area = TapArea::Box; t.tap = Tap::None; t.hold = Hold::Skewers;
                    t.plates = PlateRule::Untouched; t.readsUnlock = false; t.bodySprite = true; t.workStage = "lv1";
                    t.doneStage = "lv2"; t.doneLoops = true; t.workSounds = true)

  void PlayAnimation(const std::string& nameAnim);
  void PauseAllAnimation();

 protected:
  void ChooseLooks() override;
  void PlayStage(const std::string& anim, bool) override { PlayAnimation(anim); }
  void PauseLooks() override { PauseAllAnimation(); }

 private:
  SceneList animatorList_{"animationControllers"};
};

// A plate of skewers that the yakitori station fills: one slot per station
// level, the skewers centred on the plate whatever their number. Its single
// food slot stays empty, so the plate's own tap and toppings find nothing.
class YakitoriServePlateController : public ServePlateController {
 public:
  int foodId = 10;
  int idMachine = 0;
  std::vector<engine::Ref<Food>> YakiFoods;
  std::vector<engine::Ref<engine::Object>> spawnPosition;
  bool isEvent = false;
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale{0, 0, 0};
  TV_BEHAVIOUR(YakitoriServePlateController, ServePlateController, foodId, idMachine, YakiFoods, spawnPosition, isEvent,
               isIngredientUnlocked, originScale)

  // Shown only while its skewer is unlocked; the tap area is the scene's.
  void Start() override;
  void OnSelect(const engine::Finger& finger) override;
  void Update() override;
  // Skewers of id into the empty slots up to the station level; true if any.
  bool StoreCookedFood(int id) override;
  // Serves the first skewer that leaves; bouncing ones are passed over.
  void ServeFood() override;

 private:
  SceneList slotList_{"YakiFoods"};
  SceneList pointList_{"spawnPosition"};
};

// A group of miso stations that also shows the plates its count allows.
class MultiMisoMachine : public MultiMachineController {
 public:
  std::vector<engine::Ref<engine::Object>> plates;
  TV_BEHAVIOUR(MultiMisoMachine, MultiMachineController, plates)

  void Setup() override;
};
