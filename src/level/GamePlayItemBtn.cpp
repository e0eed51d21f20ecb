/*
 * Keeps a booster button in step with what the player owns and has armed. OnEnable picks one of
 * three looks, armed in the menu, locked or usable, and only the usable one starts the loop that
 * redraws the count. OnClick toggles isActive and hands the change to the pause panel.
 */
#include "level/GamePlayItemBtn.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "level/PausePanelController.h"
#include "ui/ItemMessagePanel.h"

TV_REGISTER_BEHAVIOUR(GamePlayItemBtn);
TV_REGISTER_METHOD(GamePlayItemBtn, OnClick);

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}
bool Unlocked(int itemId) {
  DataController* hub = DataController::Instance();
  return hub && hub->IsItemUnlocked(itemId);
}
int Owned(int itemId) {
  DataController* hub = DataController::Instance();
  return hub ? hub->GetItemQuantity(itemId) : 0;
}
}  // namespace

void GamePlayItemBtn::ShowBadge(bool shown) {
  if (itemCount && itemCount->gameObject()->parent()) itemCount->gameObject()->parent()->SetActive(shown);
}

void GamePlayItemBtn::OnEnable() {
  LevelDataController* levels = LevelDataController::Instance();
  activeFromMenu = levels && levels->CheckItemActive(itemId);
  // A choice made at an earlier showing doesn't carry over; the button starts switched off each
  // time.
  isActive = false;
  Show(tick, false);
  quatity = Owned(itemId);
  if (activeFromMenu) {
    Show(tick, true);
    Show(plusIcon, false);
    Show(recommendTag, false);
    ShowBadge(false);
    return;
  }
  if (!Unlocked(itemId)) {
    if (boosterImage && !boostSprites.empty()) boosterImage->sprite = boostSprites[0];
    ShowBadge(false);
    Show(plusIcon, false);
    Show(recommendTag, false);
    return;
  }
  if (boosterImage && boostSprites.size() > 1) boosterImage->sprite = boostSprites[1];
  ShowBadge(true);
  StartCoroutine(Refresh());
}

engine::Routine GamePlayItemBtn::Refresh() {
  while (true) {
    ShowCount();
    co_await engine::WaitForSecondsRealtime(RefreshSeconds);
  }
}

void GamePlayItemBtn::ShowCount() {
  quatity = Owned(itemId);
  // Three owned reads "3"; none reads "+" and also brings up the plus icon.
  if (itemCount) itemCount->text = quatity > 0 ? std::to_string(quatity) : "+";
  Show(plusIcon, quatity <= 0);
  LevelDataController* levels = LevelDataController::Instance();
  Show(recommendTag, levels && levels->GetRecommendItemId() == itemId);
}

void GamePlayItemBtn::OnClick() {
  if (activeFromMenu) return;
  quatity = Owned(itemId);
  // With two owned, clicks alternate between on and off. With none it is forced off, so the click
  // falls through to the buy event below.
  isActive = quatity > 0 ? !isActive : false;
  if (!Unlocked(itemId)) {
    if (auto* panel = engine::Object::FindObjectOfType<ItemMessagePanel>())
      if (DataController* hub = DataController::Instance()) panel->Show(hub->GetItemUnlockMessage(itemId));
    return;
  }
  auto* pause = engine::Object::FindObjectOfType<PausePanelController>();
  if (isActive) {
    if (pause) pause->AddItem(itemId);
    ShowBadge(false);
    Show(tick, true);
    return;
  }
  // Two cases get here: switching the booster off, and having none. Only the second asks to buy,
  // while both take the item off the pause panel.
  if (quatity <= 0) onClickBuy.Invoke();
  if (pause) pause->RemoveItem(itemId);
  ShowBadge(true);
  Show(tick, false);
}
