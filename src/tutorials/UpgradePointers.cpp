#include "tutorials/UpgradePointers.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "menu/MainMenuController.h"
#include "menu/UpgradeTabs.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tutorials/PointerSteps.h"

TV_REGISTER_BEHAVIOUR(BreadMachineUpgradeTutorial);
TV_REGISTER_METHOD(BreadMachineUpgradeTutorial, OnClickMachine);
TV_REGISTER_METHOD(BreadMachineUpgradeTutorial, OnClickUpgrade);
TV_REGISTER_BEHAVIOUR(PlateUpgradeTutorial);
TV_REGISTER_METHOD(PlateUpgradeTutorial, OnClickMachine);
TV_REGISTER_METHOD(PlateUpgradeTutorial, OnClickUpgrade);
TV_REGISTER_BEHAVIOUR(ItemSelectTutorialPanel);
TV_REGISTER_METHOD(ItemSelectTutorialPanel, OnClick);
TV_REGISTER_BEHAVIOUR(FreeItemTutorialPanel);
TV_REGISTER_METHOD(FreeItemTutorialPanel, OnClick);

namespace {

using namespace pointers;

constexpr float kStepOneY = 160;
constexpr float kStepOneZ = -5;

// A copy of a pointer template under `parent`, shown.
template <class T>
T* Copy(T* original, engine::Object* parent) {
  engine::Object* o = engine::Object::Instantiate(original->gameObject(), parent);
  o->SetActive(true);
  return o->template GetComponent<T>();
}

// The station tab on screen, whose selection the upgrade pointers upgrade.
MachineUpgradeController* StationTab() { return engine::Object::FindObjectOfType<MachineUpgradeController>(); }

}  // namespace

void StationUpgradePointer::Place() {
  for (engine::RectTransform* rect : {mask1.get(), hand1.get()}) {
    if (!rect) continue;
    rect->SetAnchoredPosition({refX, kStepOneY});
    const engine::Vec3 p = rect->gameObject()->localPosition();
    rect->gameObject()->SetLocalPosition({p.x, p.y, kStepOneZ});
  }
  PlayClip(popUpClip);
}

void StationUpgradePointer::OnClickMachine() {
  Show(clickMachinePanel.get(), false);
  Show(upgradePanel.get(), true);
}

void StationUpgradePointer::UpgradeFree(int stationId) {
  platform::Services::Analytics().LogEvent("tut_tool_upgrade", {{std::to_string(stationId), int64_t{1}}});
  if (MachineUpgradeController* tab = StationTab()) tab->UpgradeMachine();
}

BreadMachineUpgradeTutorial* BreadMachineUpgradeTutorial::Spawn(engine::Vec3 buttonPos, engine::Object* parent,
                                                                bool plateFollows) {
  BreadMachineUpgradeTutorial* pointer = Copy(this, parent);
  pointer->upgradeBtnPos = buttonPos;
  pointer->Init(plateFollows);
  return pointer;
}

void BreadMachineUpgradeTutorial::Init(bool canShowPlateTutorial) {
  canSpawnPlateTut = canShowPlateTutorial;
  Place();
  Show(upgradePanel.get(), false);
  Show(clickMachinePanel.get(), true);
}

void BreadMachineUpgradeTutorial::OnClickUpgrade() {
  UpgradeFree(kStation);
  engine::Object* parent = gameObject()->parent();
  engine::Object::Destroy(gameObject());
  if (canSpawnPlateTut && plateUpgradeTut)
    plateUpgradeTut->Spawn(upgradeBtnPos, parent);
  else
    SetCanBack(true);
}

PlateUpgradeTutorial* PlateUpgradeTutorial::Spawn(engine::Vec3 buttonPos, engine::Object* parent) {
  PlateUpgradeTutorial* pointer = Copy(this, parent);
  pointer->upgradeBtnPos = buttonPos;
  pointer->Init();
  return pointer;
}

void PlateUpgradeTutorial::Init() {
  Place();
  Show(upgradePanel.get(), false);
  StartCoroutine(ShowHighlight());
}

engine::Routine PlateUpgradeTutorial::ShowHighlight() {
  Show(clickMachinePanel.get(), false);
  // Real time: the menu may stand frozen behind the pointer.
  co_await engine::WaitForSecondsRealtime(kHighlightDelay);
  Show(clickMachinePanel.get(), true);
  MachineUpgradeController* tab = StationTab();
  if (tab && tab->machinesBtn.size() > 1 && tab->machinesBtn[1]) tab->machinesBtn[1]->OnSelectMachine();
}

void PlateUpgradeTutorial::OnClickUpgrade() {
  UpgradeFree(kStation);
  SetCanBack(true);
  engine::Object::Destroy(gameObject());
}

ItemSelectTutorialPanel* ItemSelectTutorialPanel::Spawn(engine::Object* parent, std::function<void()> onTap,
                                                        engine::Object* button) {
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  engine::Object* canvas = menu && menu->cameraCanvas ? menu->cameraCanvas.get() : parent;
  ItemSelectTutorialPanel* pointer = Copy(this, canvas);
  PlayClip(pointer->popUpClip);
  pointer->onClickCallback = std::move(onTap);
  if (button && !pointer->children.empty() && pointer->children[0]) {
    pointer->button_ = button;
    const engine::Vec3 highlight = pointer->children[0]->position();
    for (const auto& child : pointer->children)
      pointer->offsets_.push_back(child ? child->position() - highlight : engine::Vec3{});
    pointer->LateUpdate();
  }
  pointer->StartCoroutine(pointer->Reveal());
  SetCanBack(false);
  if (menu) menu->setIndexTab(kPopupTab);
  return pointer;
}

engine::Routine ItemSelectTutorialPanel::Reveal() {
  for (const auto& child : children) Show(child.get(), false);
  co_await engine::WaitForSeconds(kShowDelay);
  for (const auto& child : children) Show(child.get(), true);
}

void ItemSelectTutorialPanel::LateUpdate() {
  if (!button_) return;
  const engine::Vec3 at = button_->position();
  for (size_t i = 0; i < children.size() && i < offsets_.size(); ++i) {
    if (!children[i]) continue;
    const engine::Vec3 p = at + offsets_[i];
    children[i]->SetPosition({p.x, p.y, children[i]->position().z});
  }
}

void ItemSelectTutorialPanel::OnClick() {
  // The back key first: a panel the tap opens (the shop) goes on the back-key
  // stack only while the key is free.
  SetCanBack(true);
  if (onClickCallback) onClickCallback();
  engine::Object::Destroy(gameObject());
}

FreeItemTutorialPanel* FreeItemTutorialPanel::Spawn(int item, engine::Object* parent,
                                                    std::function<void()> clickCallBack) {
  FreeItemTutorialPanel* pointer = Copy(this, parent);
  pointer->itemId = item;
  pointer->onClickCallback = std::move(clickCallBack);
  PlayClip(popUpClip);
  return pointer;
}

void FreeItemTutorialPanel::OnClick() {
  // The callback must run before ClaimFree: the purchase it makes is free only while the claim is
  // open. The pointer's object goes last, after itemId has been read.
  if (onClickCallback) onClickCallback();
  if (DataController* hub = DataController::Instance()) hub->ClaimFree(itemId);
  engine::Object::Destroy(gameObject());
}
