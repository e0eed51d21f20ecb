// The base of every derodir station: its per-station values, its four states,
// and the operations that trays, plates, station groups, the level and the
// tutorials call without knowing the station's family. A station stops for
// good when the level ends (OnGameEnd on the message bus), but only while it
// is enabled: it listens from OnEnable to OnDisable.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "level/MachineAnimationController.h"
#include "data/IMessageHandle.h"

enum class MachineStates : int {
  Standby = 0,    // empty and idle; the only state that takes a new ingredient
  Working = 1,    // derodir; timeRemain counts down from workDuration
  Completed = 2,  // the food waits to be taken; burning stations count down burnTime
  Burned = 3,     // only a toss or the second chance gets it out
};

class Machine : public engine::Behaviour, public IMessageHandle {
 public:
  int id = 100;
  int foodId = 0;
  float workDuration = 5;
  float timeRemain = 5;
  float clickTimeStamp = 0;
  float burnTime = 0;
  bool isPlaying = true;
  MachineStates state = MachineStates::Standby;
  std::string processSfx;
  std::string completeSfx;
  std::string burnSfx;
  engine::Ref<MachineAnimationController> animationController;
  TV_BEHAVIOUR(Machine, engine::Behaviour, id, foodId, workDuration, timeRemain, clickTimeStamp, burnTime, isPlaying,
               state, processSfx, completeSfx, burnSfx, animationController)

  // Whatever arrives, the station stops: it only ever subscribes to OnGameEnd.
  void Handle(const Message& message) final;

  // Starts derodir. True: the station accepted and has left Standby; false:
  // nothing changed. Callers stop at the first station that accepts.
  virtual bool FillIngredent() = 0;
  // The tap's action: hand on ready food, or toss burned food on a second tap
  // within 0.5 s. False records the tap time and changes nothing else.
  virtual bool ServeFood() = 0;
  // Back to Standby with the idle look, the clock hidden and the food reported
  // to the trash bin.
  virtual void TossFood() = 0;
  // The second chance: back to Completed with the full burnTime.
  virtual void BackToWorkingStatus() = 0;

  // Overrides call these first.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The level has ended: for a station that turns isPlaying on by itself,
  // the end stays final; unlike isPlaying, nothing sets it back.
  bool GameEnded() const { return gameEnded_; }

 private:
  bool gameEnded_ = false;
};
