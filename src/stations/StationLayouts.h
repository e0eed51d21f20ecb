// The small scene objects that lay out a restaurant's stations and plates
// when its level starts: each reads the unlock and count of one station kind
// and shows the first count elements of its lists (or lock signs for the
// rest), once, in Awake, before any station of the scene starts. They keep
// no state afterwards. One base holds the common step; the members differ in
// the kind they read and in what they show.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/input/Collider2D.h"
#include "engine/view/SpriteRenderer.h"
#include "level/LevelQueries.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/PizzaStations.h"

class StationLayout : public engine::Behaviour {
 public:
  void Awake() override { Layout(); }

 protected:
  struct KindInPlay {
    bool unlocked = false;
    int count = 0;
    bool Shows(size_t i) const { return unlocked && static_cast<int>(i) < count; }
  };
  virtual void Layout() = 0;
  // Unlock of one kind and count of another (often the same), from the
  // event restaurants' store when asked.
  static KindInPlay Read(bool event, int unlockKind, int countKind);
  static KindInPlay Read(bool event, int kind) { return Read(event, kind, kind); }
  // Element i active exactly when shown(i).
  template <class List, class Shown>
  static void ShowWhere(const List& list, Shown shown) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]) Node(list[i])->SetActive(shown(i));
  }

 private:
  static engine::Object* Node(engine::Object* o) { return o; }
  static engine::Object* Node(engine::Behaviour* b) { return b->gameObject(); }
  template <class T>
  static engine::Object* Node(const engine::Ref<T>& r) {
    return Node(r.get());
  }
};

// Lock signs over the sausage and steak grills that are not in play.
class GrillMachineController : public StationLayout {
 public:
  std::vector<engine::Ref<Machine>> sausageMachines;
  std::vector<engine::Ref<Machine>> steakMachines;
  std::vector<engine::Ref<engine::Object>> sausageLocks;
  std::vector<engine::Ref<engine::Object>> steakLocks;
  bool isMachineWorking = false;
  float timeStamp = 0;
  TV_BEHAVIOUR(GrillMachineController, engine::Behaviour, sausageMachines, steakMachines, sausageLocks, steakLocks,
               isMachineWorking, timeStamp)

 protected:
  void Layout() override;
};

// The crepe stations in play, and the one backdrop made for that many.
class CrepeMachineSpriteController : public StationLayout {
 public:
  std::vector<engine::Ref<Machine>> crepeMachines;
  std::vector<engine::Ref<engine::SpriteRenderer>> crepeSprites;
  TV_BEHAVIOUR(CrepeMachineSpriteController, engine::Behaviour, crepeMachines, crepeSprites)

 protected:
  void Layout() override;
};

// The croissant stations in play, a lock sign on each of the others.
class CroissantMachineSpriteController : public StationLayout {
 public:
  std::vector<engine::Ref<Machine>> croissantMachines;
  std::vector<engine::Ref<engine::Object>> crepeLockSprites;
  TV_BEHAVIOUR(CroissantMachineSpriteController, engine::Behaviour, croissantMachines, crepeLockSprites)

 protected:
  void Layout() override;
};

// Plates unlocked with a station kind and counted by the plates' own kind
// (the id of the first plate); an empty list changes nothing.
class PlateLayout : public StationLayout {
 protected:
  template <class Plate>
  static void LayOut(bool event, int machineId, const std::vector<engine::Ref<Plate>>& plates) {
    if (plates.empty()) return;
    const KindInPlay kind = Read(event, machineId, plates.front() ? plates.front()->id : 0);
    ShowWhere(plates, [&](size_t i) { return kind.Shows(i); });
  }
};

class CheesePlateController : public PlateLayout {
 public:
  int machineId = 200;
  std::vector<engine::Ref<ServePlateController>> servePlates;
  bool isEvent = false;
  TV_BEHAVIOUR(CheesePlateController, engine::Behaviour, machineId, servePlates, isEvent)

 protected:
  void Layout() override { LayOut(isEvent, machineId, servePlates); }
};

class PizzaCocktailController : public PlateLayout {
 public:
  bool isEvent = false;
  int machineId = 200;
  std::vector<engine::Ref<ServePlateController>> plates;
  TV_BEHAVIOUR(PizzaCocktailController, engine::Behaviour, isEvent, machineId, plates)

 protected:
  void Layout() override { LayOut(isEvent, machineId, plates); }
};

// The pizza plates in play.
class PizzaController : public PlateLayout {
 public:
  int machineId = 200;
  std::vector<engine::Ref<PizzaPlateController>> plates;
  bool isEvent = false;
  TV_BEHAVIOUR(PizzaController, engine::Behaviour, machineId, plates, isEvent)

 protected:
  void Layout() override { LayOut(isEvent, machineId, plates); }
};

// The pizza plates and the serving plates in play, each list by its own count.
class PizzaPlateLevelController : public PlateLayout {
 public:
  int machineId = 200;
  std::vector<engine::Ref<PizzaPlateController>> plates;
  std::vector<engine::Ref<ServePlateController>> servePlates;
  bool isEvent = false;
  TV_BEHAVIOUR(PizzaPlateLevelController, engine::Behaviour, machineId, plates, servePlates, isEvent)

 protected:
  void Layout() override {
    LayOut(isEvent, machineId, plates);
    LayOut(isEvent, machineId, servePlates);
  }
};

// Unlock and count both of machineId, always from the data hub.
class SodePlateLevel : public StationLayout {
 public:
  int machineId = 200;
  std::vector<engine::Ref<ServePlateController>> plates;
  bool isEvent = false;
  TV_BEHAVIOUR(SodePlateLevel, engine::Behaviour, machineId, plates, isEvent)

 protected:
  void Layout() override;
};

// A row of stations of one kind that stay in the scene whether or not they
// can be used: the first count, while the kind is unlocked, get their flag
// set, their lock sign hidden and their tap area on; the others the
// opposite. Always from the data hub; the kind's station level is kept.
template <class Station>
class StationRowLayout : public StationLayout {
 public:
  std::vector<engine::Ref<Station>> machines;
  int machineId = 1;
  int machineLevel = 0;
  bool isEvent = false;  // read by no step

 protected:
  void Layout() override {
    const KindInPlay kind = Read(false, machineId);
    machineLevel = levelquery::GetMachineLevel(false, machineId);
    for (size_t i = 0; i < machines.size(); ++i)
      if (machines[i]) MarkUsable(*machines[i], kind.Shows(i));
  }

 private:
  static void MarkUsable(Station& station, bool usable) {
    station.isUnlock = usable;
    if (station.locked) station.locked->gameObject()->SetActive(!usable);
    if (engine::Collider2D* area = station.OwnTapArea()) area->SetEnabled(usable);
  }
};
