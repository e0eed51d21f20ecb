// The apple-pie oven: one oven body with several baking slots. Each slot is a
// hold-and-burn station that shows its pie as a picture (raw while baking,
// then cooked, then burned, by the pie's ingredient level); the oven body is
// one animation that all slots share. A slot turns the oven "on" when it
// starts; its completion turns it "off" only if it was the last to turn it
// on, and any pie leaving a slot turns it "off". While the oven is on, the
// lock pictures of the slots beyond the station count are dimmed. Burned
// pies go into the restaurant's own bin.
#pragma once
#include <string>
#include <vector>

#include "stations/HoldBurnMachine.h"

class ApplePieMachineLevel;

class ApplePieMachineController : public HoldBurnMachine {
 public:
  engine::Ref<MachineAnimationController> animApplePie;
  engine::Ref<engine::Object> Cake;
  std::vector<std::string> rawCakeSprite;
  std::vector<std::string> cookedCakeSprite;
  std::vector<std::string> burnedCakeSprite;
  bool isMachineUnlock = false;
  int Count = -1;
  int ingredientLevel = -1;
  int machineCount = 0;
  TV_BEHAVIOUR(ApplePieMachineController, Machine, clockPos, clockTemplate, activeClock, animApplePie, plates, Cake,
               rawCakeSprite, cookedCakeSprite, burnedCakeSprite, instantCookEffect, antiOverCookEffect, originScale,
               isMachineUnlock, _collider2D, Count, ingredientLevel, machineCount)
  TV_STATION_TRAITS(t.area = TapArea::Any; t.tap = Tap::ServeOnly; t.violationAtStation = true; t.startSound = false;
                    t.pausesWhenStopped = false)

  void Start() override;
  // Taps count only while the level plays and the kind is unlocked.
  void OnSelect();
  void TossFood() override;

 protected:
  void ChooseLooks() override;
  void PlayCooking() override;
  void PlayDone() override;
  void PlayBurned() override;
  void PlayEmpty() override;
  void PlaySecondChance() override;
  engine::Vec3 EffectOffset() const override;

 private:
  void ShowPie(const std::vector<std::string>& pictures, bool shown);
  void Oven(const std::string& anim, bool loop);
  static ApplePieMachineLevel* Row();
};

class ApplePieMachineLevel : public engine::Behaviour {
 public:
  static constexpr float kDimmedAlpha = 0.25f;

  std::vector<engine::Ref<ApplePieMachineController>> machine;
  int id = 0;
  std::vector<engine::Ref<engine::Object>> bodyMachine;
  std::vector<engine::Ref<engine::Object>> lockMachines;
  bool isMachineUnlock = false;
  int machineCount = -1;
  int machineIndex = -1;
  TV_BEHAVIOUR(ApplePieMachineLevel, engine::Behaviour, machine, id, bodyMachine, lockMachines, isMachineUnlock,
               machineCount, machineIndex)

  void Start() override;
  // Dims every slot's lock picture while the oven is on (state true).
  void CheckLock(bool state, ApplePieMachineController* app);
};
