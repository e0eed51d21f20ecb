#include "menu/ItemBtnController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shop/ShopController.h"
#include "ui/ItemMessagePanel.h"

TV_REGISTER_BEHAVIOUR(ItemBtnController);
TV_REGISTER_METHOD(ItemBtnController, OnClick);
TV_REGISTER_METHOD(ItemBtnController, OnClickTut);

namespace {

constexpr int kPopupTab = 5;
constexpr const char* kTutorialEvent = "tut_boost_level_select";

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// A reference to the hub's own list, so adding to the result changes the stored progress.
std::vector<int>& Done() { return DataController::Instance()->GetTutorialData(); }
bool IsDone(int id) { return std::find(Done().begin(), Done().end(), id) != Done().end(); }
void MarkDone(int id) {
  if (!IsDone(id)) Done().push_back(id);
}
// Tutorial progress can also sit in a pref, such as "item_buy_tut7" for item 7; callers copy a set
// flag into the id list before they test it.
bool OldPref(const char* prefix, int id) { return engine::Prefs::GetInt(prefix + std::to_string(id), 0) == 1; }

void LogTutorial(const char* step, int itemId) {
  platform::Services::Analytics().LogEvent(kTutorialEvent, {{step, static_cast<int64_t>(itemId)}});
}

void SetMenuTab(int tab) {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(tab);
}

}  // namespace

void ItemBtnController::ShowBadge(bool shown) {
  if (itemCount && itemCount->gameObject()->parent()) itemCount->gameObject()->parent()->SetActive(shown);
}

void ItemBtnController::ShowArmed(bool armed) {
  Show(tick, armed);
  Show(boostSelected, armed);
}

void ItemBtnController::ShowRecommended() {
  Show(recommendTag, LevelDataController::Instance()->GetRecommendItemId() == itemId);
}

void ItemBtnController::SpawnPointer(const engine::Ref<ItemSelectTutorialPanel>& pointer,
                                     void (ItemBtnController::*callback)()) {
  if (!pointer) return;
  engine::Ref<ItemBtnController> self(this);
  pointer->Spawn(
      gameObject()->parent(),
      [self, callback] {
        if (self) (self.get()->*callback)();
      },
      gameObject());
  SetMenuTab(kPopupTab);
}

void ItemBtnController::OnEnable() {
  DataController* hub = DataController::Instance();
  const bool armed = LevelDataController::Instance()->CheckItemActive(itemId);
  // Cleared even when the booster is armed. It marks only what a tap armed since this enabling,
  // and OnSelectLevelChange disarms on that alone.
  isActive = false;
  ShowArmed(armed);
  quatity = hub->GetItemQuantity(itemId);
  const bool unlocked = hub->IsItemUnlocked(itemId);
  if (!unlocked) {
    if (boosterImage && !boostSprites.empty()) boosterImage->sprite = boostSprites[0];
    Show(plusIcon, false);
    Show(recommendTag, false);
  } else {
    if (boosterImage && boostSprites.size() > 1) boosterImage->sprite = boostSprites[1];
    // For item 110000 the buy step is 110001 and the equip step 110000.
    const int buyId = itemId + 1;
    void (ItemBtnController::*buyCallback)() = &ItemBtnController::OnClick;
    bool buyStep = true;
    // An empty stock points at OnClick, which buys when there is nothing to arm. With stock and
    // the buy step done, the equip pointer is due. With stock but no buy step yet, the pointer
    // needs OnClickTut, since OnClick would arm the booster instead of buying.
    if (quatity == 0) {
      Show(plusIcon, true);
      if (OldPref(BuyTutorialPref, itemId)) MarkDone(buyId);
    } else if (IsDone(buyId)) {
      buyStep = false;
      if (itemCount) itemCount->text = std::to_string(quatity);
      Show(plusIcon, false);
      if (OldPref(EquipTutorialPref, itemId)) MarkDone(itemId);
      if (!IsDone(itemId)) {
        LogTutorial("equip", itemId);
        SpawnPointer(itemEquipTutorial, &ItemBtnController::OnClick);
        // Marked when the pointer is shown, not when it is tapped, so it does not come back on the
        // next enabling.
        MarkDone(itemId);
      }
    } else {
      Show(plusIcon, true);
      if (OldPref(BuyTutorialPref, itemId)) MarkDone(buyId);
      buyCallback = &ItemBtnController::OnClickTut;
    }
    if (buyStep && !IsDone(buyId)) {
      LogTutorial("buy", itemId);
      SpawnPointer(itemBuyTutorial, buyCallback);
      MarkDone(buyId);
    }
    ShowRecommended();
    // Stops the loop of an earlier enabling so that two never run side by side.
    StopCoroutine(display_);
    display_ = StartCoroutine(Display());
  }
  ShowBadge(unlocked && !armed);
}

void ItemBtnController::OnDisable() { StopCoroutine(display_); }

// Has no end of its own and runs until OnDisable or the next OnEnable stops it. The wait uses real
// time, so a paused game clock does not freeze the count.
engine::Routine ItemBtnController::Display() {
  while (true) {
    quatity = DataController::Instance()->GetItemQuantity(itemId);
    Show(plusIcon, quatity == 0);
    if (itemCount) itemCount->text = quatity == 0 ? "+" : std::to_string(quatity);
    ShowRecommended();
    co_await engine::WaitForSecondsRealtime(RefreshSeconds);
  }
}

void ItemBtnController::Update() {
  if (engine::Input::pointerPressedThisFrame() && helperHand && helperHand->activeSelf()) helperHand->SetActive(false);
}

// Called after onClickBuy so that a shop opened by it can be found. The equip pointer waits for
// the shop to close, and is not set up when that step is done.
void ItemBtnController::WaitForShopClose() {
  if (IsDone(itemId)) return;
  if (auto* shop = ShopController::InScene()) {
    engine::Ref<ItemBtnController> self(this);
    shop->onShopClose = [self] {
      if (self) self->ShowEquipTutorial();
    };
  }
  SetMenuTab(kPopupTab);
}

void ItemBtnController::OnClick() {
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  // Arms only when the booster is not armed and there is stock. With 3 in stock a first tap arms
  // and a second disarms; with 0 the tap buys, and the removal below still runs.
  isActive = !levels->CheckItemActive(itemId) && quatity > 0;
  if (!hub->IsItemUnlocked(itemId)) {
    if (auto* panel = engine::Object::FindObjectOfType<ItemMessagePanel>())
      panel->Show(hub->GetItemUnlockMessage(itemId));
    return;
  }
  if (isActive) {
    levels->AddItem(itemId);
  } else {
    if (quatity <= 0) {
      onClickBuy.Invoke();
      WaitForShopClose();
    }
    levels->RemoveItem(itemId);
  }
  ShowBadge(!isActive);
  ShowArmed(isActive);
}

void ItemBtnController::OnClickTut() {
  onClickBuy.Invoke();
  WaitForShopClose();
}

// Runs from the shop's close callback, which is set only while the equip step is not done.
void ItemBtnController::ShowEquipTutorial() {
  LogTutorial("equip", itemId);
  SpawnPointer(itemEquipTutorial, &ItemBtnController::OnClick);
  MarkDone(itemId);
}

void ItemBtnController::OnSelectLevelChange() {
  if (!isActive) return;
  isActive = false;
  LevelDataController::Instance()->RemoveItem(itemId);
  ShowBadge(true);
  ShowArmed(false);
}

void ItemBtnController::ShowHelperHandTutorial() {
  // The hand shows only when the recommended tag is visible with all its parents.
  if (helperHand) helperHand->SetActive(recommendTag && recommendTag->activeInHierarchy());
}
