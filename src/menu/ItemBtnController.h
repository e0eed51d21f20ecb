// A booster toggle of the level details: the stock (or a plus when there is
// none), a tick and highlight while the booster is armed for the coming level,
// the "recommended" tag, buying when the stock is empty, and the booster's
// one-time buy and equip pointers. Its display follows the stock every 0.1 s
// of real time while it is shown.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "tutorials/UpgradePointers.h"

class ItemBtnController : public engine::Behaviour {
 public:
  static constexpr float RefreshSeconds = 0.1f;
  static constexpr const char* BuyTutorialPref = "item_buy_tut";
  static constexpr const char* EquipTutorialPref = "item_equip_tut";

  int itemId = 0;
  engine::Ref<engine::Object> tick;
  engine::Ref<engine::Object> recommendTag;
  engine::Ref<engine::Object> plusIcon;
  engine::Ref<engine::Object> helperHand;
  engine::Ref<engine::Object> boostSelected;
  std::vector<std::string> boostSprites;  // 0: locked, 1: unlocked
  engine::Ref<engine::Text> itemCount;    // its parent is the count badge
  engine::Event<> onClickBuy;
  engine::Ref<engine::Image> boosterImage;
  engine::Ref<ItemSelectTutorialPanel> itemBuyTutorial;    // template
  engine::Ref<ItemSelectTutorialPanel> itemEquipTutorial;  // template
  bool isActive = false;
  int quatity = 0;
  TV_BEHAVIOUR(ItemBtnController, engine::Behaviour, itemId, tick, recommendTag, plusIcon, helperHand, boostSelected,
               boostSprites, itemCount, onClickBuy, boosterImage, itemBuyTutorial, itemEquipTutorial, isActive, quatity)

  int ItemId() const { return itemId; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnClick();
  void OnClickTut();
  void OnSelectLevelChange();
  void ShowEquipTutorial();
  void ShowHelperHandTutorial();

 private:
  engine::Routine Display();
  void ShowArmed(bool armed);
  void ShowBadge(bool shown);
  void ShowRecommended();
  void SpawnPointer(const engine::Ref<ItemSelectTutorialPanel>& pointer, void (ItemBtnController::*callback)());
  void WaitForShopClose();
  engine::Coroutine display_;
};
