// The vessel stations: a pot or a shaker that pours one plate at a time. It
// starts by itself one frame after it is created and again whenever it is
// idle and a shown plate is empty; it moves onto the first such plate, pours
// there for the work time (the restaurant's work time divided by the station
// level), and the finished drink lands on that plate. The tea pot serves a
// waiting customer on its tap and drops the pour; the shaker's tap serves and
// starts a full pour at once. One base runs the cycle; each member gives its
// traits and its kind of plate.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "level/Food.h"
#include "level/ServePlateController.h"
#include "stations/DispenserPlate.h"
#include "stations/ServeFirstFood.h"
#include "stations/StationFrame.h"

class VesselMachine : public StationFrame {
 public:
  // The answer of GetReadyMachine when no plate is free.
  static constexpr int kNoPlate = 9;

  struct Traits {
    bool platesByLevel = false;  // plate i shown while i < level (else i < count)
    bool skinByCount = false;    // the skin is the station count (else its level)
    bool restsInStandby = true;  // back to the rest spot every idle frame (world)
    engine::Vec3 overPlate{};    // where it stands against the plate it pours into
    float holdSeconds = 0.1f;
    bool servesOnTap = true;  // the tap is ServeFood; else it serves and pours again
  };

  std::string foodServeSfx;
  bool isMachineUnlock = false;
  int plateIndex = kNoPlate;
  engine::Vec3 defaultKouchaPos;

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}

  // The first shown plate without food, kept in plateIndex; kNoPlate when
  // there is none (plateIndex is then left as it was).
  int GetReadyMachine();
  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 protected:
  virtual const Traits& traits() const = 0;
  // The members' plates, whatever their kind.
  virtual size_t PlateCount() const = 0;
  virtual engine::Object* PlateObject(size_t i) const = 0;
  virtual bool PlateHasFood(size_t i) const = 0;
  virtual void StoreOnPlate(size_t i) = 0;
  // Serves a waiting customer from the first plate with food; false when no
  // plate holds any.
  virtual bool ServeFirstPlate() = 0;
  // The member's work stage and what it does when the work is done.
  virtual void PlayWork() = 0;
  virtual void WorkEnded() = 0;
  virtual void HoldEnded() = 0;

  bool Wanted() const;
  void StorePoured();

 private:
  engine::Routine FirstPour();
};

// The list of plates of one kind and the serving of its first food, shared
// by both members.
template <class Plate>
class VesselOver : public VesselMachine {
 public:
  std::vector<engine::Ref<Plate>> plates;

 protected:
  size_t PlateCount() const override { return plates.size(); }
  engine::Object* PlateObject(size_t i) const override { return plates[i] ? plates[i]->gameObject() : nullptr; }
  bool PlateHasFood(size_t i) const override { return plates[i] && plates[i]->activeFood; }
  void StoreOnPlate(size_t i) override {
    if (plates[i]) plates[i]->StoreCookedFood(foodId);
  }
  bool ServeFirstPlate() override { return stations::ServeFirstFood(plates, foodServeSfx); }
};

// The tea pot over ordinary serving plates.
class KouchaMachineController : public VesselOver<ServePlateController> {
 public:
  KouchaMachineController() { defaultKouchaPos = {6.179f, -1.083f, -0.001f}; }
  TV_BEHAVIOUR(KouchaMachineController, Machine, clockPos, clockTemplate, activeClock, foodServeSfx, plates,
               instantCookEffect, autoServeEffect, isMachineUnlock, plateIndex, defaultKouchaPos)
  TV_STATION_TRAITS()

 protected:
  void PlayWork() override { Play("lv1", true); }
  void WorkEnded() override { Play("lv1", false); }
  void HoldEnded() override;
};

// The shaker over cocktail plates, which serve by themselves under auto-serve.
class CocktailMachineController : public VesselOver<CocktailPlateController> {
 public:
  static constexpr float kIdleSpeed = 1;
  CocktailMachineController() { defaultKouchaPos = {4.569f, -0.484f, 0.001f}; }
  TV_BEHAVIOUR(CocktailMachineController, Machine, clockPos, clockTemplate, activeClock, plates, foodServeSfx,
               instantCookEffect, autoServeEffect, isMachineUnlock, plateIndex, defaultKouchaPos)
  TV_STATION_TRAITS(t.platesByLevel = true; t.skinByCount = true; t.restsInStandby = false;
                    t.overPlate = {0.05f, -0.42f, 0}; t.holdSeconds = 0.2f; t.servesOnTap = false)

  bool ServeFood() override { return false; }

 protected:
  void PlayWork() override { Play("doing", false, 1); }
  void WorkEnded() override;
  void HoldEnded() override;
};
