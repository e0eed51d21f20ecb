// The station and ingredient tabs of the detail panel: a button per station
// or ingredient of the restaurant (a mystery box over the locked ones and over
// a newly unlocked one until it is first shown, the level pips, the
// "recommended" tag), a detail area of the selected one with its values now
// and after the upgrade, and Upgrade, paid in gold or, when the gold is short,
// through the ruby popup. The two tabs are twins on one base: each side
// differs only in what it reads and writes (its traits), and each keeps its
// own class name and field list for the scenes. The station tab also starts
// restaurant 1's upgrade pointers and shows its hint hands.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "tutorials/UpgradePointers.h"
#include "data/Message.h"

class UpgradeTab;

// What a side of the tabs reads and writes, for the current restaurant.
struct UpgradeSideTraits {
  int (*level)(int id);
  void (*setLevel)(int id, int level);
  int (*price)(int id);
  bool (*unlocked)(int id);
  int (*recommended)();
  BraskoMessageType message;
  const char* source;  // of the spending, in analytics
  const char* lockedKey;
  const char* lockedText;  // when the phrase has no translation
  bool lockedBoxIdle;      // a locked tap also plays the box's "idle"
  float refreshWait;       // 0: one frame
  float afterUpgradeWait;  // 0: one frame
};

// One button of a tab. The members here are listed for the scenes by each
// button class in its own order.
class UpgradeButton : public engine::Behaviour {
 public:
  static constexpr float OpenSeconds = 0.7f;
  static constexpr float OpenEffectSeconds = 2;

  engine::Ref<engine::SkeletonGraphic> mysteryBox;  // may be absent on a station button
  std::vector<engine::Ref<engine::Image>> levels;   // three pips; their parent is the pip row
  engine::Ref<engine::Object> focusFrame;
  engine::Ref<engine::Object> recommendTag;
  engine::Ref<engine::Object> openBoxEffect;  // template

  virtual const UpgradeSideTraits& Side() const = 0;
  virtual int Id() const = 0;

  void Init();
  void OnLostFocus();
  // The tap: selects an unlocked button in its tab, explains a locked one.
  void Select();
  bool IsUnlocked() const { return UnlockedFlag(); }

 protected:
  virtual engine::Image* Picture() const = 0;
  virtual const std::vector<std::string>& Sprites() const = 0;
  virtual bool UnlockedFlag() const = 0;
  virtual void SetUnlockedFlag(bool unlocked) = 0;
  // The level whose sprite a button shows once opened.
  virtual int PictureLevel() const { return Side().level(Id()); }
  virtual void Pressed() {}

 private:
  engine::Routine OpenBox();
  void ShowOpened(int pictureLevel);
  void ShowPipRow(bool shown);
  engine::Coroutine opening_;
};

class MachineBtnController : public UpgradeButton {
 public:
  int machineId = 0;
  engine::Ref<engine::Image> machineImage;
  std::vector<std::string> machineSprites;  // by level - 1
  bool isMachineUnlocked = false;
  TV_BEHAVIOUR(MachineBtnController, engine::Behaviour, machineId, machineImage, mysteryBox, machineSprites, levels,
               focusFrame, recommendTag, isMachineUnlocked, openBoxEffect)

  static const UpgradeSideTraits Traits;
  const UpgradeSideTraits& Side() const override { return Traits; }
  int Id() const override { return machineId; }
  void OnSelectMachine() { Select(); }

 protected:
  engine::Image* Picture() const override { return machineImage.get(); }
  const std::vector<std::string>& Sprites() const override { return machineSprites; }
  bool UnlockedFlag() const override { return isMachineUnlocked; }
  void SetUnlockedFlag(bool unlocked) override { isMachineUnlocked = unlocked; }
  void Pressed() override;
};

class IngredientBtnController : public UpgradeButton {
 public:
  // The flatbread's picture follows its grill's level, not its own.
  static constexpr int kFlatbread = 16800;
  static constexpr int kFlatbreadGrill = 1670;

  int ingredientId = 0;
  engine::Ref<engine::Image> igredientImage;
  std::vector<std::string> ingredientSprites;
  bool isIngredientUnlocked = false;
  TV_BEHAVIOUR(IngredientBtnController, engine::Behaviour, ingredientId, igredientImage, mysteryBox, ingredientSprites,
               levels, focusFrame, recommendTag, openBoxEffect, isIngredientUnlocked)

  static const UpgradeSideTraits Traits;
  const UpgradeSideTraits& Side() const override { return Traits; }
  int Id() const override { return ingredientId; }
  void OnSelectIngredient() { Select(); }

 protected:
  engine::Image* Picture() const override { return igredientImage.get(); }
  const std::vector<std::string>& Sprites() const override { return ingredientSprites; }
  bool UnlockedFlag() const override { return isIngredientUnlocked; }
  void SetUnlockedFlag(bool unlocked) override { isIngredientUnlocked = unlocked; }
  int PictureLevel() const override;
};

// What both tabs do. The members here are listed for the scenes by each tab
// class in its own order.
class UpgradeTab : public engine::Behaviour {
 public:
  static constexpr float EffectSeconds = 1;

  engine::Ref<engine::Object> detailPanel;
  engine::Ref<engine::Object> costPanel;
  engine::Ref<engine::Object> upgradeBtn;
  engine::Ref<engine::Object> tapParticle;
  engine::Ref<engine::Object> upgradeEffect;
  std::string rewardAudio;
  bool canDisplayUpgradeHand = false;
  bool isUpgrading = false;

  void Start() override;
  // Closes the tab: it is destroyed.
  void HidePanel();
  void OnClickUpgrade();
  // Raises the selected one's level; it spends nothing itself.
  void Upgrade();
  // Some unlocked button within the gold and below level 3.
  bool IsUpgradeAvailable() const;
  // The selection moves to `button`, whose details then show.
  void SelectButton(UpgradeButton* button);
  UpgradeButton* Selected() const;

 protected:
  virtual const UpgradeSideTraits& Side() const = 0;
  virtual std::vector<UpgradeButton*> Buttons() const = 0;
  virtual UpgradeButton* Current() const = 0;
  virtual void SetCurrent(UpgradeButton* button) = 0;
  // The name, the values now and after, the price; `maxed` at level 3.
  virtual void ShowDetail(int id, bool maxed) = 0;
  // After the selection on creation.
  virtual void OnCreated() {}
  virtual void ShowUpgradeHand() {}
  // The Upgrade button's position when some unlocked button costs less than
  // the gold and rubies together; the origin otherwise.
  engine::Vec3 UpgradeButtonWithinBudget() const;
  UpgradeButton* ButtonAt(size_t i) const;
  static void Show(engine::Object* o, bool shown);
  static void ShowRow(engine::Text* label, bool shown);

 private:
  void Upgrade(UpgradeButton* button);
  engine::Routine Refresh();
  engine::Routine AfterUpgrade(engine::Ref<UpgradeButton> button);
  void Pulse();
  engine::Coroutine refresh_;
};

class MachineUpgradeController : public UpgradeTab {
 public:
  static constexpr int kPlates = 100;
  static constexpr int kToaster = 110;
  static constexpr int kPointerLevel = 4;

  std::vector<engine::Ref<MachineBtnController>> machinesBtn;
  engine::Ref<engine::Text> machineName;
  engine::Ref<engine::Text> currentCookDuration;
  engine::Ref<engine::Text> upgradedCookDuration;
  engine::Ref<engine::Text> currentMachineCount;
  engine::Ref<engine::Text> upgradedMachineCount;
  engine::Ref<engine::Text> rewardExp;
  engine::Ref<engine::Text> upgradePriceText;
  engine::Ref<BreadMachineUpgradeTutorial> breadMachineUpgradeTutorial;  // template
  engine::Ref<PlateUpgradeTutorial> plateUpgradeTutorial;                // template
  engine::Ref<engine::Object> machineHelpingHand;
  engine::Ref<engine::Object> upgradeHelpingHand;
  engine::Ref<MachineBtnController> currentMachine;
  TV_BEHAVIOUR(MachineUpgradeController, engine::Behaviour, detailPanel, costPanel, machinesBtn, machineName,
               currentCookDuration, upgradedCookDuration, currentMachineCount, upgradedMachineCount, rewardExp,
               upgradePriceText, upgradeBtn, tapParticle, upgradeEffect, rewardAudio, breadMachineUpgradeTutorial,
               plateUpgradeTutorial, machineHelpingHand, upgradeHelpingHand, canDisplayUpgradeHand, currentMachine,
               isUpgrading)

  // A new tab from this template under `parent`.
  MachineUpgradeController* Spawn(engine::Object* parent);
  bool IsMachineUpgradeAvailable() const { return IsUpgradeAvailable(); }
  void OnSelectMachine(MachineBtnController* machineBtn) { SelectButton(machineBtn); }
  void UpgradeMachine() { Upgrade(); }
  void ShowUpgradeHelper();
  engine::Vec3 GetMachineUpgradeBtn() const { return UpgradeButtonWithinBudget(); }

  void Update() override;

 protected:
  const UpgradeSideTraits& Side() const override { return MachineBtnController::Traits; }
  std::vector<UpgradeButton*> Buttons() const override;
  UpgradeButton* Current() const override { return currentMachine.get(); }
  void SetCurrent(UpgradeButton* button) override { currentMachine = dynamic_cast<MachineBtnController*>(button); }
  void ShowDetail(int id, bool maxed) override;
  void OnCreated() override;
  void ShowUpgradeHand() override;
};

class IngredientUpgradeController : public UpgradeTab {
 public:
  std::vector<engine::Ref<IngredientBtnController>> ingredientBtns;
  engine::Ref<engine::Text> ingredientName;
  engine::Ref<engine::Text> currentGoldValue;
  engine::Ref<engine::Text> upgradedGoldValue;
  engine::Ref<engine::Text> rewardExpText;
  engine::Ref<engine::Text> upgradeCostText;
  engine::Ref<IngredientBtnController> currentIngredient;
  TV_BEHAVIOUR(IngredientUpgradeController, engine::Behaviour, detailPanel, costPanel, ingredientBtns, upgradeBtn,
               ingredientName, currentGoldValue, upgradedGoldValue, rewardExpText, upgradeCostText, tapParticle,
               upgradeEffect, canDisplayUpgradeHand, currentIngredient, rewardAudio, isUpgrading)

  IngredientUpgradeController* Spawn(engine::Object* parent);
  bool IsIngredientUpgradeAvailable() const { return IsUpgradeAvailable(); }
  void OnSelectIngredient(IngredientBtnController* ingredientBtn) { SelectButton(ingredientBtn); }
  void UpgradeIngredient() { Upgrade(); }
  engine::Vec3 GetIngredientUpgradeBtn() const { return UpgradeButtonWithinBudget(); }

 protected:
  const UpgradeSideTraits& Side() const override { return IngredientBtnController::Traits; }
  std::vector<UpgradeButton*> Buttons() const override;
  UpgradeButton* Current() const override { return currentIngredient.get(); }
  void SetCurrent(UpgradeButton* button) override {
    currentIngredient = dynamic_cast<IngredientBtnController*>(button);
  }
  void ShowDetail(int id, bool maxed) override;
};
