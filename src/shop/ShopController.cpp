#include "shop/ShopController.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(ShopController);
TV_REGISTER_METHOD(ShopController, OpenShopPanel);

void ShopController::OpenShopPanel(int panelIndex) {
  tempPanelIndex = panelIndex;
  callrecord::Note("ShopController.OpenShopPanel");
}

ShopController* ShopController::InScene() { return engine::Object::FindObjectOfType<ShopController>(); }

void ShopController::OpenInScene(int panelIndex) {
  if (ShopController* shop = InScene()) {
    shop->OpenShopPanel(panelIndex);
    return;
  }
  engine::Log::Warning("Shop: this scene has no shop to open on tab " + std::to_string(panelIndex));
}
