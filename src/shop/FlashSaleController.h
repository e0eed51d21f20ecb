// The flash sale: a booster pack offered when the player comes back to the
// menu from a won level, once 2-5 is won. The booster the last level points
// to picks one of four sets of panels and the day's spend rank one panel of
// the set. After an offer the sale rests two days, one after a purchase.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "shop/OfferPanel.h"

class FlashSaleController : public engine::Behaviour {
 public:
  static constexpr const char* FLASH_SALE = "FLASH_SALE";
  static constexpr const char* WAIT_TIME = "fs_waittime";

  // Each set: the panels of the three spend tiers.
  std::vector<engine::Ref<engine::Object>> FS_01;
  std::vector<engine::Ref<engine::Object>> FS_02;
  std::vector<engine::Ref<engine::Object>> FS_03;
  std::vector<engine::Ref<engine::Object>> FS_04;
  TV_BEHAVIOUR(FlashSaleController, engine::Behaviour, FS_01, FS_02, FS_03, FS_04)

  // Whether the rest is over and 2-5 is won; if so picks the booster and
  // opens its panel. True exactly when a panel was opened.
  bool CanShowFlashSale();
  void DisplayFlashSale(int itemId);
  // The spend tier 0, 1 or 2 from the day's spend rank.
  static int GetSalePackIndex();

 private:
  // DisplayFlashSale; false when the set lacks the tier's panel (logged).
  bool Open(int itemId);
};

class FlashSalePanelController : public OfferPanel {
 public:
  static constexpr float HideDelay = 0.2f;

  engine::Ref<engine::Object> quitPanel;
  float packValue = 0;  // counted into today's purchase total
  TV_BEHAVIOUR(FlashSalePanelController, OfferPanel, quitPanel, packValue)

  bool isBought = false;

  FlashSalePanelController() { packId = "com.quil.game.voza.derodir.tolvenari.saletest"; }
  void Start() override;
  // The back key and the close button; starts the rest.
  void OnHide() override;
  void OnClickBuy() override;
  void OnShowQuitPanel();
  void OnHideQuitPanel();
};
