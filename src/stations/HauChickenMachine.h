// The hau chicken spits: one row of identical stations that cook two raw
// foods, the hau (18800) and the chicken (18900), each from its own tray. A
// tray puts its raw food on the first usable empty spit; the spit cooks it
// with that food's own animation, holds it 15 s whatever the player's tier,
// and a tap serves it straight to a waiting customer through the food's own
// tap rules (serve, bounce, or throw away on a quick second tap). The layout
// helper marks, before any spit starts, which spits can be used; the others
// stay in the scene, locked and untappable. A spit is idle until its first
// food; once the level has ended it never starts again.
#pragma once
#include <string>
#include <vector>

#include "level/Food.h"
#include "stations/StationFrame.h"
#include "stations/StationLayouts.h"
#include "stations/StationTray.h"

class HauChickenMachineController : public StationFrame {
 public:
  static constexpr int kEmpty = 1;
  static constexpr int kHau = 18800;
  static constexpr int kChicken = 18900;
  static constexpr float kHoldSeconds = 15;

  int foodIDHau = 100;
  engine::Ref<MachineAnimationController> animationControllerHau;
  engine::Ref<MachineAnimationController> animationControllerChicken;
  std::string foodServeSfx;
  int idCheck = kEmpty;
  engine::Ref<engine::SpriteRenderer> locked;
  bool isMachineUnlock = false;
  engine::Ref<Food> activeFood;
  bool isUnlock = false;
  TV_BEHAVIOUR(HauChickenMachineController, Machine, foodIDHau, clockPos, clockTemplate, activeClock,
               animationControllerHau, animationControllerChicken, foodServeSfx, instantCookEffect, autoServeEffect,
               antiOverCookEffect, idCheck, locked, isMachineUnlock, activeFood, isUnlock, boxCollider2D)

  void Start() override;
  void Update() override;
  void OnSelect();
  void OnSelectUp() {}

  // Puts raw food id on an empty spit and starts it.
  virtual bool StoreCookedFood(int id);
  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override;
  void BackToWorkingStatus() override;
  bool IsUnlock() const { return isUnlock && idCheck == kEmpty; }
  // An ingredient onto the food on the spit; false when none or no dish.
  bool AddIngredient(int id);
  // The scene's tap area, else the box on the spit.
  engine::Collider2D* OwnTapArea();

 private:
  // On the animation of the food on the spit; none while it is empty.
  void PlayAnim(const std::string& anim, bool loop);
  void Cooked();
  void Burn();
  bool AutoServe();
  // The food has left: the spit is empty again.
  void Emptied();
};

class IngredientHauChicken : public StationTray<HauChickenMachineController> {
 public:
  TV_BEHAVIOUR(IngredientHauChicken, engine::Behaviour, id, sprites, machines, clickAudio, isEvent, originScale,
               isIngredientUnlocked, spriteRenderer)

 protected:
  bool Offer(HauChickenMachineController& spit) override {
    return spit.idCheck == HauChickenMachineController::kEmpty && spit.StoreCookedFood(id);
  }
};

// Marks the spits in play before any spit starts.
class MultiMachineChickenController : public StationRowLayout<HauChickenMachineController> {
 public:
  TV_BEHAVIOUR(MultiMachineChickenController, engine::Behaviour, machines, machineId, machineLevel, isEvent)
};
