/*
 * Two of these pointers are spawned from templates: Spawn, called on the template, copies the
 * template's own object under the given parent, activates the copy and stores the callback on it,
 * so the template stays unchanged. The other two only leave notes in the call record, and the
 * bread machine's also keeps its flag.
 */
#include "tutorials/UpgradePointers.h"

#include "app/AudioController.h"
#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(BreadMachineUpgradeTutorial);
TV_REGISTER_BEHAVIOUR(PlateUpgradeTutorial);
TV_REGISTER_BEHAVIOUR(ItemSelectTutorialPanel);

void BreadMachineUpgradeTutorial::Init(bool canShowPlateTutorial) {
  plateFollows = canShowPlateTutorial;
  callrecord::Note(canShowPlateTutorial ? "BreadMachineUpgradeTutorial.Init(plate follows)"
                                        : "BreadMachineUpgradeTutorial.Init");
}

void PlateUpgradeTutorial::Start() { callrecord::Note("PlateUpgradeTutorial.Show"); }

ItemSelectTutorialPanel* ItemSelectTutorialPanel::Spawn(engine::Object* parent, std::function<void()> onTap) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), parent);
  o->SetActive(true);
  auto* pointer = o->GetComponent<ItemSelectTutorialPanel>();
  pointer->callback = std::move(onTap);
  callrecord::Note("ItemSelectTutorialPanel.Spawn");
  return pointer;
}

TV_REGISTER_BEHAVIOUR(FreeItemTutorialPanel);
TV_REGISTER_METHOD(FreeItemTutorialPanel, OnClick);

FreeItemTutorialPanel* FreeItemTutorialPanel::Spawn(int item, engine::Object* parent,
                                                    std::function<void()> clickCallBack) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), parent);
  o->SetActive(true);
  auto* pointer = o->GetComponent<FreeItemTutorialPanel>();
  pointer->itemId = item;
  pointer->onClickCallback = std::move(clickCallBack);
  // An empty clip name means the pointer appears silently.
  if (!popUpClip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  return pointer;
}

void FreeItemTutorialPanel::OnClick() {
  // The callback must run before ClaimFree: the purchase it makes is free only while the claim is
  // open. The pointer's object goes last, after itemId has been read.
  if (onClickCallback) onClickCallback();
  if (DataController* hub = DataController::Instance()) hub->ClaimFree(itemId);
  engine::Object::Destroy(gameObject());
}
