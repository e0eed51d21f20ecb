/*
 * Collects the rewards of one opening in tmpItemIds, which both the cells and the later grant are
 * made from. Init fills that list, draws it, chooses the buttons and opens the panel. A claim
 * press, the back key and a watched video all end in OnClickClaim, where canClaimReward lets one
 * grant through per Init. The video path differs only in raising multiple to 2 first. The object
 * is reused, so Init has to reset what the previous opening left behind.
 */
#include "ui/RewardPanelController.h"

#include <algorithm>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "data/ItemType.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "features/EnergyController.h"
#include "menu/MainMenuController.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "ui/FlyingIcon.h"

TV_REGISTER_BEHAVIOUR(RewardPanelController);
TV_REGISTER_METHOD(RewardPanelController, OnClickClaim);
TV_REGISTER_METHOD(RewardPanelController, OnClickWatchAds);
TV_REGISTER_METHOD(RewardPanelController, HidePopup);

namespace {

// Null references are skipped, so a scene may leave out a button or a row.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// For components, which are switched through their game object; a Ref to an Object picks the plain
// overload above.
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void RewardPanelController::Init(int goldAmount, int rubyAmount, int unlimitEnergyTime, const std::vector<int>& itemIds,
                                 const std::vector<int>& itemAmounts, bool canDouble, const std::string& adsName_,
                                 std::function<void()> closeCallBack) {
  // Back to single amounts, since an earlier doubled opening leaves 2 here.
  multiple = 1;
  tmpItemIds.clear();
  // Cells of an opening that was never claimed would stay on screen.
  for (auto& cell : goList)
    if (cell) engine::Object::Destroy(cell.get());
  goList.clear();
  canClaimReward = true;

  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(5);

  if (!popUpClip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  onCloseCallback = std::move(closeCallBack);

  // Gold, rubies and energy get a cell only when above 0, while the items below are listed
  // whatever their amount.
  if (goldAmount > 0) tmpItemIds.emplace_back(RewardGold, goldAmount);
  if (rubyAmount > 0) tmpItemIds.emplace_back(RewardRuby, rubyAmount);
  if (unlimitEnergyTime > 0) tmpItemIds.emplace_back(RewardUnlimitedEnergy, unlimitEnergyTime);
  if (itemAmounts.size() < itemIds.size())
    engine::Log::Warning("RewardPanelController: " + std::to_string(itemIds.size()) + " items but " +
                         std::to_string(itemAmounts.size()) + " amounts; the missing amounts count as 0");
  // Runs over the ids, so surplus amounts are ignored.
  for (size_t i = 0; i < itemIds.size(); ++i)
    tmpItemIds.emplace_back(itemIds[i], i < itemAmounts.size() ? itemAmounts[i] : 0);

  BuildCells();

  adsName = adsName_;
  AdsController* ads = AdsController::Instance();
  // The double offer swaps claimBtn for claim1Btn and the video button. Without a ready video only
  // claimBtn is shown, even when canDouble is true.
  const bool offerDouble = canDouble && ads && ads->IsRewardVideoAdsReady();
  Show(claimBtn, !offerDouble);
  Show(claim1Btn, offerDouble);
  Show(videoRewardBtn, offerDouble);
  if (offerDouble && videoRewardBtn) videoRewardBtn->interactable = true;

  // Opened once cells and buttons are in place. OpenPanel also cancels a close still pending from
  // the previous opening.
  OpenPanel(rewardPanel.get());
  if (offerDouble)
    if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
}

// Draws the amounts before any doubling; a watched video does not redraw the cells.
void RewardPanelController::BuildCells() {
  const size_t n = tmpItemIds.size();
  const bool twoRows = n >= 4;
  Show(bottomRewardLayer, twoRows);
  // Three rewards all go in the top row. Five are split by integer division: 5 / 2 = 2 on top and
  // 3 below.
  const size_t topCount = twoRows ? n / 2 : n;
  // Only the drawing is given up: tmpItemIds keeps the rewards, so a claim still grants them.
  if (!itemReward) {
    if (n > 0) engine::Log::Warning("RewardPanelController: no reward cell to copy; the rewards are not shown");
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    engine::Object* row = (i < topCount ? topRewardLayer : bottomRewardLayer).get();
    engine::Object* cell = engine::Object::Instantiate(itemReward->gameObject(), row);
    // Switched on explicitly, so the template itself may stay inactive in the scene.
    cell->SetActive(true);
    if (auto* item = cell->GetComponent<RewardItemController>())
      item->Init(tmpItemIds[i].itemId, tmpItemIds[i].itemQuantity);
    // Remembered so that the claim, or the next Init, can destroy the copies.
    goList.emplace_back(cell);
  }
}

void RewardPanelController::OnClickClaim() {
  if (!canClaimReward) return;
  // Cleared before anything is granted, so a second tap or a video finishing after a claim grants
  // nothing more.
  canClaimReward = false;

  // Grant runs first, as an argument, and its count sets the icons: 8 item rewards give 5 icons, 2
  // give 2. The save below must follow it to include the new amounts.
  FlyIcons(std::min(MaxFlyingIcons, Grant()));
  if (DataController* hub = DataController::Instance()) hub->SaveData(true);

  for (auto& cell : goList)
    if (cell) engine::Object::Destroy(cell.get());
  goList.clear();
  HideSequence();
  // Runs as the closing starts, without waiting for HideDelay.
  if (onCloseCallback) onCloseCallback();
}

int RewardPanelController::Grant() {
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("RewardPanelController: no data hub; the rewards are not granted");
    return 0;
  }
  int itemRewards = 0;
  for (const Items& reward : tmpItemIds) {
    // Applies to energy too: 30 minutes with multiple at 2 become 60.
    const int amount = reward.itemQuantity * multiple;
    switch (reward.itemId) {
      case RewardGold:
        IncreaseGold(amount);
        break;
      case RewardRuby:
        IncreaseRuby(amount);
        break;
      case RewardUnlimitedEnergy:
        IncreaseEnergy(amount);
        break;
      default:
        hub->AddItem(reward.itemId, amount);
        // Counts entries, not units: one reward of 10 pieces adds one flying icon.
        ++itemRewards;
        break;
    }
  }
  return itemRewards;
}

void RewardPanelController::IncreaseGold(int amount) {
  engine::Log::Info("reward:" + std::to_string(amount));
  if (APIController* api = APIController::Instance()) api->LogEventEarnGold(amount, "reward");
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>())
    menu->IncreaseCoin(gameObject()->position(), amount);
  // Not tested for null here, because Grant returns early without a hub; the same holds for rubies
  // and energy. Call these helpers only from there.
  DataController* hub = DataController::Instance();
  hub->SetGold(hub->Gold() + amount);
}

void RewardPanelController::IncreaseRuby(int amount) {
  engine::Log::Info("reward:" + std::to_string(amount));
  if (APIController* api = APIController::Instance()) api->LogEventEarnRuby(amount, "reward");
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>())
    menu->IncreaseGem(gameObject()->position(), amount);
  DataController* hub = DataController::Instance();
  hub->SetRuby(hub->Ruby() + amount);
}

// The minutes are added even with no EnergyController in the scene. When there is one, its
// coroutines stop before the change and the effect starts after it.
void RewardPanelController::IncreaseEnergy(int minutes) {
  auto* energy = engine::Object::FindObjectOfType<EnergyController>();
  if (energy) energy->StopAllCoroutines();
  DataController::Instance()->AddUnlimitedEnergy(minutes);
  if (energy) energy->PlayUnlimitedEnergyEffect(nullptr);
}

void RewardPanelController::FlyIcons(int count) {
  if (count <= 0) return;
  if (!itemIconTemplate || !shopIcon) {
    engine::Log::Warning("RewardPanelController: no flying icon or shop icon; the items do not fly");
    return;
  }
  const engine::Vec3 from = gameObject()->position() - engine::Vec3{0, 0, 0.1f};
  const engine::Vec3 to = shopIcon->position();
  for (int i = 0; i < count; ++i) {
    // Parented beside this object, not under it, so hiding the popup does not hide icons in
    // flight.
    engine::Object* icon = engine::Object::Instantiate(itemIconTemplate.get(), gameObject()->parent(), from);
    icon->SetActive(true);
    if (auto* flight = icon->GetComponent<FlyingIcon>()) flight->StartFly(to, 1);
  }
}

void RewardPanelController::HideSequence() { ClosePanel(rewardPanel.get(), HideDelay); }

void RewardPanelController::OnClickWatchAds() {
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    engine::Log::Warning("RewardPanelController: no advertisements; the video is not shown");
    return;
  }
  // The popup may be gone by the time the video ends, so the callback tests a handle instead of
  // using this.
  engine::Ref<RewardPanelController> self = this;
  ads->ShowVideoReward(
      [self] {
        if (self) self->OnEarnReward();
      },
      {});
}

void RewardPanelController::OnEarnReward() { StartCoroutine(DoubleAndClaim()); }

engine::Routine RewardPanelController::DoubleAndClaim() {
  co_await engine::WaitForSeconds(DoubleDelay);
  // Must be set before OnClickClaim, because Grant reads it there.
  multiple = 2;
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  OnClickClaim();
}

void RewardPanelController::OnHide() {
  if (canClaimReward) OnClickClaim();
  else HideSequence();
}

// Leaves the cells and canClaimReward as they are and does not run onCloseCallback; the next Init
// clears up.
void RewardPanelController::HidePopup() { HideSequence(); }
