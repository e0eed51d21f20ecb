/*
 * Runs the pudding button from the tap to the end of the effect. A tap uses an owned pudding, or
 * else stops time and opens the buy panel, whose return restarts time and uses a pudding if one is
 * now owned. Both paths meet in UsePudding, which spends and saves, switches the effect on for the
 * customers and the GameController, and starts PuddingEffect to switch it off later. canInteract
 * is false during that wait and blocks further taps.
 */
#include "level/PuddingItemController.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/CustomerFactory.h"
#include "level/GameController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(PuddingItemController);
TV_REGISTER_METHOD(PuddingItemController, OnClickPudding);

namespace {
int Owned() {
  DataController* hub = DataController::Instance();
  return hub ? hub->GetItemQuantity(PuddingItemController::kPudding) : 0;
}
}  // namespace

void PuddingItemController::Start() {
  DataController* hub = DataController::Instance();
  bool shown = hub && hub->IsItemUnlocked(kPudding);
  if (shown) {
    // Before the level that unlocks it has been won, the button is the free
    // pudding's: it shows once that pudding has been claimed.
    const ItemData* pudding = hub->GetItemDataById(kPudding);
    LevelDataController* levels = LevelDataController::Instance();
    if (pudding && levels && levels->currentLevel) {
      const auto [chapter, levelId] = pudding->GetUnlockCondition();
      // With the unlock at chapter 2, level 5, playing level 3 of chapter 2 counts as before it;
      // level 5 itself does not.
      const bool before = levels->currentLevel->chapter <= chapter && levels->currentLevel->id < levelId;
      if (hub->GetLevelState(chapter, levelId) <= 0 && before) shown = hub->HasClaimFree(kPudding);
    }
  }
  gameObject()->SetActive(shown);
  ShowCount(true);
  canInteract = true;
}

void PuddingItemController::ShowCount(bool badge) {
  const int owned = Owned();
  // The plus sign shows only when none is owned; badge is false during the effect and hides both
  // it and the count.
  if (plusSign) plusSign->SetActive(badge && owned <= 0);
  if (!itemQuantity) return;
  itemQuantity->text = std::to_string(owned);
  if (engine::Object* parent = itemQuantity->gameObject()->parent()) parent->SetActive(badge);
}

void PuddingItemController::OnClickPudding() {
  DataController* hub = DataController::Instance();
  if (!canInteract || !hub || !hub->IsItemUnlocked(kPudding)) return;
  if (Owned() > 0) {
    UsePudding(true);
    return;
  }
  if (!buyItemPanelController) return;
  engine::Time::SetTimeScale(0);
  // The callback holds a Ref, so a button destroyed while the panel is open is not called.
  buyItemPanelController->Spawn(kPudding, overlayCanvas, [self = engine::Ref<PuddingItemController>(this)] {
    if (self) self->OnReturnFromBuyPanel();
  });
}

void PuddingItemController::OnReturnFromBuyPanel() {
  // Time restarts before the check, so closing the panel without buying also resumes the game.
  engine::Time::SetTimeScale(1);
  if (Owned() <= 0) return;
  UsePudding(false);
}

void PuddingItemController::UsePudding(bool report) {
  DataController* hub = DataController::Instance();
  // Both callers come here only with Owned() above zero, which implies that the hub exists.
  hub->UseItem(kPudding, 1);
  hub->SaveData(true);
  if (CustomerFactory* customers = CustomerFactory::Instance()) customers->OnPuddingActive();
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->isPuddingActive = true;
  if (report) platform::Services::Analytics().LogEvent("use_pudding", {});
  ShowCount(true);
  StartCoroutine(PuddingEffect());
}

engine::Routine PuddingItemController::PuddingEffect() {
  canInteract = false;
  ShowCount(false);
  co_await engine::WaitForSecondsRealtime(itemDurationEffect);
  canInteract = true;
  ShowCount(true);
  if (CustomerFactory* customers = CustomerFactory::Instance()) customers->OnPuddingDeactive();
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->isPuddingActive = false;
}
