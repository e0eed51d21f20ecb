#include "shop/GiftCodePanelController.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "services/APIController.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(GiftCodePanelController);
TV_REGISTER_METHOD(GiftCodePanelController, OnClickClaim);
TV_REGISTER_METHOD(GiftCodePanelController, OnClickCloseFailLayer);
TV_REGISTER_METHOD(GiftCodePanelController, OnHide);

namespace {

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

int NotBelowZero(int amount, const char* what) {
  if (amount >= 0) return amount;
  engine::Log::Warning(std::string("Gift code: a negative ") + what + " (" + std::to_string(amount) + ") reads as 0");
  return 0;
}

}  // namespace

void GiftCodePanelController::Start() {
  Show(failLayer, false);
  Show(processingLayer, false);
  OpenPanel(gameObject());
}

void GiftCodePanelController::OnClickClaim() {
  if (checking_ || isClosing()) return;
  if (!engine::Application::internetReachable()) {
    if (UIController* ui = UIController::Instance()) ui->SpawnInternetWarning();
    return;
  }
  const std::string code = giftCodeIf ? giftCodeIf->text : std::string();
  if (code.empty()) return;
  APIController* api = APIController::Instance();
  if (!api) {
    OnCheckFail("no tracking service to check the code");
    return;
  }
  checking_ = true;
  Show(processingLayer, true);
  // The reply may come after the panel has closed: it then reaches no panel,
  // and an accepted code is still paid, since the server counts it as used.
  engine::Ref<GiftCodePanelController> self = this;
  api->CheckGiftCode(
      code,
      [self](const GiftPack& gift) {
        if (self && !self->isClosing()) self->OnCheckSuccess(gift);
        else GrantGift(gift);
      },
      [self](const std::string& message) {
        if (self && !self->isClosing()) self->OnCheckFail(message);
      });
}

void GiftCodePanelController::OnCheckSuccess(const GiftPack& gift) {
  checking_ = false;
  Show(processingLayer, false);
  OnHide();
  GrantGift(gift);
}

void GiftCodePanelController::OnCheckFail(const std::string& message) {
  checking_ = false;
  ++checkCount;
  Show(processingLayer, false);
  if (logTxt) logTxt->text = message;
  Show(closeBtn, false);
  Show(failLayer, true);
}

void GiftCodePanelController::OnClickCloseFailLayer() {
  if (checkCount >= MaxFailures) {
    OnHide();
    return;
  }
  Show(closeBtn, true);
  Show(failLayer, false);
}

void GiftCodePanelController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}

void GiftCodePanelController::GrantGift(const GiftPack& gift) {
  const int gold = NotBelowZero(gift.GoldAmount, "gold amount");
  const int rubies = NotBelowZero(gift.RubyAmount, "ruby amount");
  const int minutes = NotBelowZero(gift.UnlimitedEnergyTime, "unlimited energy time");
  std::vector<int> amounts;
  for (int amount : gift.ItemAmount) amounts.push_back(NotBelowZero(amount, "item amount"));
  if (auto* popup = engine::Object::FindObjectOfType<RewardPanelController>(true)) {
    popup->Init(gold, rubies, minutes, gift.ItemId, amounts, false, "", nullptr);
    return;
  }
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("Gift code: no data hub; the gift is lost");
    return;
  }
  hub->SetGold(hub->Gold() + gold);
  hub->SetRuby(hub->Ruby() + rubies);
  if (minutes > 0) hub->AddUnlimitedEnergy(minutes);
  for (size_t i = 0; i < gift.ItemId.size() && i < amounts.size(); ++i) hub->AddItem(gift.ItemId[i], amounts[i]);
  hub->SaveData(true);
  engine::Log::Info("Gift code: granted into the record, no reward popup in the scene");
}
