#include "shop/FlashSaleController.h"

#include <utility>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "menu/MainMenuController.h"
#include "shop/OfferCountdown.h"

TV_REGISTER_BEHAVIOUR(FlashSaleController);
TV_REGISTER_BEHAVIOUR(FlashSalePanelController);
TV_REGISTER_METHOD(FlashSalePanelController, OnHide);
TV_REGISTER_METHOD(FlashSalePanelController, OnClickPurchase);
TV_REGISTER_METHOD(FlashSalePanelController, OnShowQuitPanel);
TV_REGISTER_METHOD(FlashSalePanelController, OnHideQuitPanel);

namespace {
constexpr float kRestAfterPurchase = 86400;
constexpr float kRest = 172800;
}  // namespace

bool FlashSaleController::CanShowFlashSale() {
  DataController* hub = DataController::Instance();
  const LevelDataController* levels = LevelDataController::Instance();
  if (!hub || !levels) return false;
  const double wait = engine::Prefs::GetFloat(WAIT_TIME, 0);
  const double last = engine::Prefs::GetFloat(FLASH_SALE, 0);
  if (!(offers::Now() - last > wait) || hub->GetLevelState(2, 5) < 1) return false;
  const std::optional<PlayedLevelData> played = levels->playedLevelData();
  if (!played) return false;
  std::vector<int> ids;
  if (played->result == 1) {
    ids = !played->UsedBoosterList.empty() ? played->UsedBoosterList : hub->GetAllItemIds();
  } else if (played->loseType != 0) {
    return Open(played->loseType);
  } else {
    ids = hub->GetAllItemIds();
  }
  if (ids.empty()) {
    engine::Log::Warning("Flash sale: no booster to offer; no sale");
    return false;
  }
  // The last candidate whose count does not exceed the first one's.
  const int first = hub->GetItemQuantity(ids.front());
  int pick = ids.front();
  for (int id : ids)
    if (hub->GetItemQuantity(id) <= first) pick = id;
  return Open(pick);
}

int FlashSaleController::GetSalePackIndex() {
  const DataController* hub = DataController::Instance();
  const int rank = hub ? hub->Rank() : 0;
  return rank < 2 ? 0 : rank == 2 ? 1 : 2;
}

void FlashSaleController::DisplayFlashSale(int itemId) { Open(itemId); }

bool FlashSaleController::Open(int itemId) {
  const std::vector<engine::Ref<engine::Object>>* set = &FS_01;
  if (itemId == 100200 || itemId == 110000) set = &FS_02;
  else if (itemId == 100300 || itemId == 120000) set = &FS_03;
  else if (itemId == 130000) set = &FS_04;
  const int entry = GetSalePackIndex();
  if (entry >= static_cast<int>(set->size()) || !(*set)[entry]) {
    engine::Log::Error("Flash sale: no panel for booster " + std::to_string(itemId) + " tier " +
                       std::to_string(entry) + "; no sale");
    return false;
  }
  engine::Prefs::SetFloat(FLASH_SALE, static_cast<float>(offers::Now()));
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  engine::Object* copy = engine::Object::Instantiate((*set)[entry].get(), menu ? menu->cameraCanvas.get() : nullptr);
  copy->SetActive(true);
  engine::Log::Info("Flash sale: opening " + copy->Path() + " for booster " + std::to_string(itemId));
  return true;
}

// ---- the panel ----

void FlashSalePanelController::Start() { OpenPanel(gameObject()); }

void FlashSalePanelController::OnHide() {
  if (isClosing()) return;
  engine::Prefs::SetFloat(FlashSaleController::WAIT_TIME, isBought ? kRestAfterPurchase : kRest);
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}

void FlashSalePanelController::OnClickBuy() {
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  Grant(packValue, menu ? menu->shopIcon.get() : nullptr);
  isBought = true;
  OnHide();
}

void FlashSalePanelController::OnShowQuitPanel() {
  if (quitPanel) quitPanel->SetActive(true);
}

void FlashSalePanelController::OnHideQuitPanel() {
  if (quitPanel) quitPanel->SetActive(false);
}
