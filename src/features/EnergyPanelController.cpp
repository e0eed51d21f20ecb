#include "features/EnergyPanelController.h"

#include "engine/Event.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(EnergyPanelController);
TV_REGISTER_METHOD(EnergyPanelController, OnHide);

EnergyPanelController* EnergyPanelController::Spawn(engine::SceneNode parent, std::function<void()> onBuy) {
  platform::Services::Analytics().LogEvent("energy", {{"click", int64_t{1}}});
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent.get());
  auto* panel = copy->GetComponent<EnergyPanelController>();
  panel->onBuyCallback = std::move(onBuy);
  panel->OpenPanel(copy);
  return panel;
}

void EnergyPanelController::OnHide() { ClosePanel(gameObject(), hideDelay, CloseAction::Destroy); }
