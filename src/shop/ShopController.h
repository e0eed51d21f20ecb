// The shop: three tabs (1 bundles, 2 boosters, 3 rubies; 0 from the menu's
// button shows the bundles too) in one panel. The ruby tab's panel is made
// for the payer class at its first showing and lasts until the shop closes.
// The menu's shop (ShopController) and a level's (ShopInGameController)
// share the panel; only the menu's offers free rubies when it closes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIView.h"

class ShopPanel : public UIView {
 public:
  static constexpr float CloseSeconds = 0.15f;

  std::string popUpClip;
  engine::Ref<engine::Object> shopPanel;  // with the "Appear"/"Disappear" animator
  engine::Ref<engine::Object> itemPanel;  // tab 2
  std::vector<engine::Ref<engine::Object>> rubyPanelTemplates;  // tab 3, one per payer class 0..4
  engine::Ref<engine::Object> rubyPanelFullWithoutAds;          // payer classes 0, 3, 4
  engine::Ref<engine::Object> rubyPanelFullWithAds;             // payer classes 1, 2
  engine::Ref<engine::Object> rubyPanelContainer;
  TV_BEHAVIOUR(ShopPanel, UIView, popUpClip, shopPanel, itemPanel, rubyPanelTemplates, rubyPanelFullWithoutAds,
               rubyPanelFullWithAds, rubyPanelContainer)

  engine::Ref<engine::Object> rubyPanel;  // the ruby panel of this opening
  // Runs once after the next closing, then is cleared.
  std::function<void()> onShopClose;
  int tempPanelIndex = 0;
  bool isOpened = false;

  void OpenShopPanel(int panelIndex);
  void OnClickPackagePanel() { ShowTab(1); }
  void OnClickItemPanel() { ShowTab(2); }
  void OnClickRubyPanel() { ShowTab(3); }
  void OnShow() override;
  void OnShowMore();

  // The shop whose panel holds `row`, if any.
  static ShopPanel* Containing(engine::Object* row);

 protected:
  // Pops the stack and hides the panel after its closing delay; the ruby
  // panel goes and onShopClose runs then.
  void Close();

 private:
  void ShowTab(int tab);
};

class ShopController : public ShopPanel {
 public:
  engine::Ref<engine::Object> freeRubyPanelTemplate;
  engine::Ref<engine::Object> overlayCanvas;
  TV_BEHAVIOUR(ShopController, ShopPanel, freeRubyPanelTemplate, overlayCanvas)

  double timeCheck = 0;  // engine time of the last free-ruby offer
  int timeDelay = 0;     // seconds before the next one

  void OnHide() override;

  // The shop of the scene in play, if it has one (a caller with none logs).
  static ShopController* InScene();
  // Opens the scene's shop on a tab; logs when the scene has no shop.
  static void OpenInScene(int panelIndex);
};

class ShopInGameController : public ShopPanel {
 public:
  TV_BEHAVIOUR(ShopInGameController, ShopPanel)

  void OnHide() override;
};
