#include "tutorials/UpgradePointers.h"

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
