/*
 * Shows a new player level and pays its rubies when claimed. Spawn copies the template and passes
 * level and amount to Init, which opens the copy and keeps the amount for OnClickClaim. Claiming
 * leaves the panel open; DelayDeactive closes it and hands control to the rate-us popup or back to
 * the menu.
 */
#include "menu/LevelUpPanelController.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "features/RateUsController.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(LevelUpPanelController);
TV_REGISTER_METHOD(LevelUpPanelController, OnClickClaim);

LevelUpPanelController* LevelUpPanelController::Spawn(int level, int amount, engine::Object* parent) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent);
  copy->SetActive(true);
  auto* panel = copy->GetComponent<LevelUpPanelController>();
  panel->Init(level, amount);
  return panel;
}

void LevelUpPanelController::Init(int level, int amount) {
  OpenPanel(anim ? anim->gameObject() : nullptr, popUpClip, BackKey::Ignores);
  if (levelText) levelText->text = std::to_string(level);
  rewards = amount;
  if (rewardText) rewardText->text = std::to_string(rewards);
}

void LevelUpPanelController::OnClickClaim() {
  // A second tap on the open panel would pay the rubies again.
  if (!FirstPress()) return;
  platform::Services::Analytics().LogEvent("level_up", {});
  const engine::Vec3 at = rewardText ? rewardText->gameObject()->position() : gameObject()->position();
  DataController* hub = DataController::Instance();
  // The fly-in takes the current balance as its starting count, so it starts before the rubies are
  // added. Without a menu, or with a reward below 1, only the balance changes.
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>(); menu && rewards >= 1)
    menu->StartCoroutine(menu->_IncreaseGem(at, rewards));
  hub->SetRuby(hub->Ruby() + rewards);
  hub->SaveData(true);
  if (tapEffect) {
    engine::Object* effect = engine::Object::Instantiate(tapEffect.get(), gameObject()->parent(), at);
    effect->SetActive(true);
    engine::Object::Destroy(effect, 1);
  }
}

void LevelUpPanelController::DelayDeactive() {
  // The next popup is chosen when the callback runs, not when closing begins. DisplayMenuPanel
  // shows nothing unless a passed level is still recorded.
  ClosePanel(anim ? anim->gameObject() : nullptr, HideDelay, CloseAction::Destroy, [this] {
    if (DataController::Instance()->Level() == 3) RateUsController::SpawnInScene(gameObject()->parent(), false);
    else if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->DisplayMenuPanel();
  });
}
