/*
 * The start opens the popup and fixes the recommended item, which decides the icon and which
 * booster Equip taps. Both buttons act once, then close through OnHide.
 */
#include "menu/ItemHelperController.h"

#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "menu/ItemBtnController.h"
#include "menu/LevelSelectorController.h"

TV_REGISTER_BEHAVIOUR(ItemHelperController);
TV_REGISTER_METHOD(ItemHelperController, OnClickContinue);
TV_REGISTER_METHOD(ItemHelperController, OnClickEquipAndContinue);
TV_REGISTER_METHOD(ItemHelperController, OnHide);

void ItemHelperController::Start() {
  OpenPanel(gameObject());
  itemId = LevelDataController::Instance()->GetRecommendItemId();
  // Whatever is not the double coin gets the first icon.
  const size_t icon = itemId == DoubleCoin ? 1 : 0;
  if (itemImage && icon < itemIcons.size()) itemImage->sprite = itemIcons[icon];
}

void ItemHelperController::OnClickContinue() {
  if (!FirstPress()) return;
  if (auto* map = engine::Object::FindObjectOfType<LevelSelectorController>()) map->OnClickPlay();
  OnHide();
}

void ItemHelperController::OnClickEquipAndContinue() {
  if (!FirstPress()) return;
  // The tap goes through the booster's own OnClick, so its stock and unlock rules apply here too.
  for (ItemBtnController* booster : engine::Object::FindObjectsOfType<ItemBtnController>())
    if (booster->itemId == itemId) booster->OnClick();
  OnHide();
}

void ItemHelperController::OnHide() {
  // A second call while the popup is closing does nothing.
  if (!isClosing()) ClosePanel(gameObject(), CloseDelay, CloseAction::Destroy);
}
