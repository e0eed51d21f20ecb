#include "shop/SubscribeController.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "menu/MainMenuController.h"

TV_REGISTER_BEHAVIOUR(SubscribeController);
TV_REGISTER_METHOD(SubscribeController, OnClickSubscribe);
TV_REGISTER_BEHAVIOUR(SubcribePanelController);
TV_REGISTER_METHOD(SubcribePanelController, OnClickConfirm);
TV_REGISTER_METHOD(SubcribePanelController, OnClickSubcribeLink);
TV_REGISTER_METHOD(SubcribePanelController, OnClickPolicy);
TV_REGISTER_METHOD(SubcribePanelController, OnHide);

void SubscribeController::SetSubscribeBtnActive(bool status) {
  if (subscribeBtn) subscribeBtn->SetActive(status);
}

void SubscribeController::OnClickSubscribe() {
  if (!subcribePanel) {
    engine::Log::Warning("Subscribe: no subscription panel template");
    return;
  }
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  engine::Object* parent = menu && menu->cameraCanvas ? menu->cameraCanvas.get() : gameObject()->parent();
  engine::Object::Instantiate(subcribePanel.get(), parent)->SetActive(true);
}

void SubcribePanelController::Start() {
  if (subUrl.empty()) subUrl = engine::Settings::GetString("subscribe_url");
  if (policyUrl.empty()) policyUrl = engine::Settings::GetString("policy_url");
  if (openLinkBtn) openLinkBtn->interactable = isConfirm;
  OpenPanel(gameObject());
}

void SubcribePanelController::OnClickConfirm(bool state) {
  isConfirm = state;
  if (openLinkBtn) openLinkBtn->interactable = state;
}

void SubcribePanelController::OnClickSubcribeLink() {
  if (!isConfirm) return;
  engine::Application::OpenURL(subUrl);
}

void SubcribePanelController::OnClickPolicy() { engine::Application::OpenURL(policyUrl); }

void SubcribePanelController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
