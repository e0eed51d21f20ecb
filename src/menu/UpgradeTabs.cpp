#include "menu/UpgradeTabs.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(IngredientUpgradeController);
TV_REGISTER_BEHAVIOUR(MachineUpgradeController);

namespace {
template <class Tab>
Tab* Copy(Tab* templateTab, engine::Object* parent) {
  engine::Object* o = engine::Object::Instantiate(templateTab->gameObject(), parent);
  o->SetActive(true);
  return o->GetComponent<Tab>();
}
}  // namespace

IngredientUpgradeController* IngredientUpgradeController::Spawn(engine::Object* parent) {
  callrecord::Note("IngredientUpgradeController.Spawn");
  return Copy(this, parent);
}

void IngredientUpgradeController::HidePanel() {
  callrecord::Note("IngredientUpgradeController.HidePanel");
  engine::Object::Destroy(gameObject());
}

bool IngredientUpgradeController::IsIngredientUpgradeAvailable() const { return false; }

MachineUpgradeController* MachineUpgradeController::Spawn(engine::Object* parent) {
  callrecord::Note("MachineUpgradeController.Spawn");
  return Copy(this, parent);
}

void MachineUpgradeController::HidePanel() {
  callrecord::Note("MachineUpgradeController.HidePanel");
  engine::Object::Destroy(gameObject());
}

bool MachineUpgradeController::IsMachineUpgradeAvailable() const { return false; }
