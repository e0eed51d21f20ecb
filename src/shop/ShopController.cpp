/*
 * Shows the shop's tabs and builds its ruby panel on demand. Every way in sets tempPanelIndex and
 * ends in OnShow, which switches the tab panels to match it. The ruby panel is chosen by payer
 * class, may be swapped for the full one by OnShowMore, and is destroyed when Close finishes. The
 * menu's OnHide may then offer free rubies, spaced by timeCheck and timeDelay.
 */
#include "shop/ShopController.h"

#include "data/PlayerClassifyController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "shop/FreeRubyPanelController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(ShopPanel);
TV_REGISTER_BEHAVIOUR(ShopController);
TV_REGISTER_BEHAVIOUR(ShopInGameController);

// Scenes bind the tabs by the shop's own class name.
template <class Shop>
struct ShopMethods {
  // The handlers are inherited from ShopPanel, so they are converted to the concrete shop's
  // pointer type and registered under its name.
  ShopMethods() {
    using Tab = void (Shop::*)(int);
    using Plain = void (Shop::*)();
    static const engine::MethodRegistrar<Shop> open(Shop::TvTypeName, "OpenShopPanel", Tab(&Shop::OpenShopPanel));
    static const engine::MethodRegistrar<Shop> package(Shop::TvTypeName, "OnClickPackagePanel",
                                                       Plain(&Shop::OnClickPackagePanel));
    static const engine::MethodRegistrar<Shop> item(Shop::TvTypeName, "OnClickItemPanel", Plain(&Shop::OnClickItemPanel));
    static const engine::MethodRegistrar<Shop> ruby(Shop::TvTypeName, "OnClickRubyPanel", Plain(&Shop::OnClickRubyPanel));
    static const engine::MethodRegistrar<Shop> more(Shop::TvTypeName, "OnShowMore", Plain(&Shop::OnShowMore));
    static const engine::MethodRegistrar<Shop> hide(Shop::TvTypeName, "OnHide", Plain(&Shop::OnHide));
  }
};
// Constructing these two globals at program start performs the registration for each shop class.
const ShopMethods<ShopController> menuShopMethods;
const ShopMethods<ShopInGameController> levelShopMethods;

namespace {
int PayerClass() {
  const PlayerClassifyController* classes = PlayerClassifyController::Instance();
  // Without a classifier the player counts as class 0.
  return classes ? classes->GetPlayerClassifyLevel() : 0;
}
}  // namespace

void ShopPanel::OpenShopPanel(int panelIndex) {
  // Sound and "Appear" on every call, also on an open shop.
  OpenPanel(shopPanel.get(), popUpClip);
  // Set before OnShow, which therefore skips its own push onto the UI stack.
  isOpened = true;
  tempPanelIndex = panelIndex;
  OnShow();
}

void ShopPanel::ShowTab(int tab) {
  tempPanelIndex = tab;
  OnShow();
}

void ShopPanel::OnShow() {
  if (shopPanel) shopPanel->SetActive(true);
  // With tab 0 or 1 both the booster and the ruby panel are hidden.
  if (itemPanel) itemPanel->SetActive(tempPanelIndex == 2);
  if (rubyPanel) {
    rubyPanel->SetActive(tempPanelIndex == 3);
  } else if (tempPanelIndex == 3) {
    const int payer = PayerClass();
    // The class is used as an index, so it is checked first: with five templates, 0 to 4 pass and
    // 5 only logs.
    if (payer >= 0 && payer < static_cast<int>(rubyPanelTemplates.size()) && rubyPanelTemplates[payer]) {
      rubyPanel = engine::Object::Instantiate(rubyPanelTemplates[payer].get(), rubyPanelContainer.get());
      rubyPanel->SetActive(true);
    } else {
      engine::Log::Warning("Shop: no ruby panel for payer class " + std::to_string(payer));
    }
  }
  // Reached when the shop is shown without OpenShopPanel, for instance by a tab click while
  // isOpened is false.
  if (!isOpened) {
    if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
    isOpened = true;
  }
}

void ShopPanel::OnShowMore() {
  if (rubyPanel) engine::Object::Destroy(rubyPanel.get());
  const int payer = PayerClass();
  const engine::Ref<engine::Object>& full = payer == 1 || payer == 2 ? rubyPanelFullWithAds : rubyPanelFullWithoutAds;
  if (!full) {
    engine::Log::Warning("Shop: no full ruby panel for payer class " + std::to_string(payer));
    return;
  }
  // Stored in rubyPanel so that tab changes and Close handle it like the short panel.
  rubyPanel = engine::Object::Instantiate(full.get(), rubyPanelContainer.get());
  rubyPanel->SetActive(true);
}

ShopPanel* ShopPanel::Containing(engine::Object* row) {
  // The walk starts at the row itself, so the nearest enclosing shop wins.
  for (engine::Object* o = row; o; o = o->parent())
    if (auto* shop = o->GetComponent<ShopPanel>()) return shop;
  // A ruby panel made under the container sits below the shop's object too;
  // a row elsewhere (a level's ruby popup) belongs to the scene's shop.
  return engine::Object::FindObjectOfType<ShopPanel>();
}

void ShopPanel::Close() {
  // The callback runs after the closing delay, when the shop may be gone with its scene.
  engine::Ref<ShopPanel> self(this);
  ClosePanel(shopPanel.get(), CloseSeconds, CloseAction::Hide, [self] {
    if (!self) return;
    if (self->itemPanel) self->itemPanel->SetActive(false);
    if (self->rubyPanel) engine::Object::Destroy(self->rubyPanel.get());
    // Cleared so that the next opening builds a panel for the payer class of that moment.
    self->rubyPanel = {};
    if (self->onShopClose) {
      // Moved out and cleared before the call, so a callback may set a new onShopClose without
      // losing it.
      std::function<void()> once = std::move(self->onShopClose);
      self->onShopClose = nullptr;
      once();
    }
  });
  isOpened = false;
}

void ShopController::OnHide() {
  Close();
  engine::Log::Info(std::to_string(tempPanelIndex) + "tempPanelIndex");
  const PlayerClassifyController* classes = PlayerClassifyController::Instance();
  if (!classes || !classes->shopRewardRubyData.isActive || tempPanelIndex != 3) return;
  // With an offer at 100 s and a delay of 60, closing at 150 s shows nothing and closing at 161 s
  // offers again.
  if (engine::Time::time() - timeCheck <= timeDelay) return;
  if (freeRubyPanelTemplate) {
    engine::Object* popup = engine::Object::Instantiate(freeRubyPanelTemplate.get(), overlayCanvas.get());
    if (auto* offer = popup->GetComponent<FreeRubyPanelController>()) offer->Init();
  }
  timeCheck = engine::Time::time();
  timeDelay = classes->shopRewardRubyData.time;
}

void ShopInGameController::OnHide() { Close(); }

ShopController* ShopController::InScene() { return engine::Object::FindObjectOfType<ShopController>(); }

void ShopController::OpenInScene(int panelIndex) {
  if (ShopController* shop = InScene()) {
    shop->OpenShopPanel(panelIndex);
    return;
  }
  engine::Log::Warning("Shop: this scene has no shop to open on tab " + std::to_string(panelIndex));
}
