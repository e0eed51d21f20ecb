/*
 * Runs the daily video-reward panel: a page of the reward ladder, a cooldown clock and a button
 * that plays a video. Page and received count live in the preferences and start over when the day
 * changes. An earned video is only noted at first; once it closes, the cooldown restarts, the
 * panel begins to close and the reward follows after a delay. Grant pays it and moves the progress
 * on, from the delayed sequence or from OnDestroy, whichever comes first.
 */
#include "services/AdsRewardController.h"

#include <cstdio>

#include "data/DataController.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "menu/FreeRubyVideoRewards.h"
#include "menu/MainMenuController.h"
#include "services/AdsController.h"
#include "services/VideoRewardCooldown.h"
#include "shop/ShopVideoController.h"

TV_REGISTER_BEHAVIOUR(AdsRewardController);
TV_REGISTER_METHOD(AdsRewardController, OnClickClaim);
TV_REGISTER_METHOD(AdsRewardController, OnClose);

namespace {

const char* const kDayKey = "ads_reward_day";
const char* const kPageKey = "ads_reward_progress";
const char* const kReceivedKey = "received_ads_progress";

bool CooldownRuns() {
  const DataController* hub = DataController::Instance();
  return hub && hub->VideoRewardDuration() > 0;
}

// For example, 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: 01:02:05.
std::string ClockText(int seconds) {
  const int hours = seconds / 3600;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, seconds / 60 - 60 * hours, seconds % 60);
  return text;
}

}  // namespace

void AdsRewardController::Start() {
  if (const AdsController* ads = AdsController::Instance()) adsSetting = ads->GetAdsSettingByName(adsName);
  if (watchBtn) watchBtn->interactable = !CooldownRuns();

  const int today = engine::Clock::Get().Now().DayOfYear();
  if (engine::Prefs::GetInt(kDayKey) != today) {
    engine::Prefs::SetInt(kDayKey, today);
    engine::Prefs::SetInt(kPageKey, 0);
    engine::Prefs::SetInt(kReceivedKey, 0);
  }
  int page = engine::Prefs::GetInt(kPageKey);
  // After the last page the ladder begins again at the first. The stored number stays at kPages
  // until that page is finished, when Grant writes 1.
  if (page == kPages) page = 0;
  adsRewardProgress = page;
  braskoRewards.clear();
  if (const DataController* hub = DataController::Instance()) {
    const auto& ladder = hub->adsRewardData.AdsReward;
    for (size_t i = static_cast<size_t>(page) * kCellsPerPage;
         i < ladder.size() && i < static_cast<size_t>(page + 1) * kCellsPerPage; ++i)
      braskoRewards.push_back(ladder[i]);
  }

  StartCountdown();
  SetupData();
  OpenPanel(animator.get(), popUpClip);
}

void AdsRewardController::OnDestroy() {
  // Closed before the sequence handed the reward out: it is still the player's.
  Grant();
  UIView::OnDestroy();
}

void AdsRewardController::SetupData() {
  // Cells below this count are ticked: with 2 received, cells 0 and 1 show the tick and cell 2 is
  // next.
  receivedAdsProgress = engine::Prefs::GetInt(kReceivedKey);
  if (progress)
    if (auto* rect = progress->gameObject()->GetComponent<engine::RectTransform>())
      rect->SetSize({kProgressPerReward * static_cast<float>(receivedAdsProgress), kProgressHeight});
  for (size_t i = 0; i < AdsRewardPanel.size(); ++i) {
    AdsRewardBtnController* cell = AdsRewardPanel[i].get();
    if (!cell) continue;
    // A page cut short by the end of the list shows only the cells it has.
    const bool listed = i < braskoRewards.size();
    cell->gameObject()->SetActive(listed);
    if (listed)
      cell->Init(braskoRewards[i].ItemID, braskoRewards[i].Quantity, static_cast<int>(i) < receivedAdsProgress);
  }
}

void AdsRewardController::StartCountdown() {
  // The earlier loop is stopped first, so that two never run side by side on the same labels.
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}

engine::Routine AdsRewardController::Countdown() {
  while (true) {
    if (auto* menuButton = engine::Object::FindObjectOfType<FreeRubyVideoRewards>()) menuButton->RewardCheck();
    if (!CooldownRuns()) {
      if (timeLeftGo) timeLeftGo->SetActive(false);
      if (watchBtn) watchBtn->interactable = true;
    } else {
      if (timeLeftGo) timeLeftGo->SetActive(true);
      if (watchBtn) watchBtn->interactable = false;
      const int left = UpdateVideoRewardCooldown();
      if (rewardTimeText) rewardTimeText->text = ClockText(left);
    }
    // Real time, so the clock goes on while game time is frozen.
    co_await engine::WaitForSecondsRealtime(1);
  }
}

void AdsRewardController::OnClickClaim() {
  // The button is refreshed only once a second, so the cooldown is tested again at the tap.
  if (CooldownRuns()) return;
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The panel may be gone by the time the video answers; the reference then tests false and the
  // answer is dropped.
  engine::Ref<AdsRewardController> self = this;
  ads->ShowVideoReward(
      [self] {
        if (self) self->OnEarnReward();
      },
      [self] {
        if (self) self->OnCloseAds();
      });
}

void AdsRewardController::OnEarnReward() {
  // Nothing is paid yet: OnCloseAds reads this mark to tell an earned video from one closed early,
  // which changes nothing.
  isWatchedAds = true;
  SetupData();
}

void AdsRewardController::OnCloseAds() {
  if (!isWatchedAds) return;
  isWatchedAds = false;
  // Restarted ahead of the save and the countdown, so that both follow the new cooldown.
  RestartVideoRewardCooldown(adsSetting.adsCooldown);
  if (DataController* hub = DataController::Instance()) hub->SaveData(true);
  StartCountdown();
  OnClose();
  StartCoroutine(RewardSequence());
  if (auto* shop = engine::Object::FindObjectOfType<ShopVideoController>()) shop->ResetTime();
}

void AdsRewardController::OnClose() { ClosePanel(animator.get(), kDestroyDelay, CloseAction::Destroy); }

engine::Routine AdsRewardController::RewardSequence() {
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  // Set before the wait, so a panel destroyed during the delay still pays through OnDestroy. Grant
  // clears it first, which keeps the second of the two calls from paying again.
  grantPending_ = true;
  co_await engine::WaitForSeconds(kGrantDelay);
  Grant();
}

void AdsRewardController::Grant() {
  if (!grantPending_) return;
  grantPending_ = false;
  const int index = receivedAdsProgress;
  if (index < static_cast<int>(braskoRewards.size())) {
    const BraskoReward& entry = braskoRewards[static_cast<size_t>(index)];
    AdsRewardBtnController::GiveReward(AdsRewardBtnController::GrantOf(entry.ItemID, entry.Quantity));
  } else {
    engine::Log::Warning("AdsRewardController: no reward entry for cell " + std::to_string(index) + " of page " +
                         std::to_string(adsRewardProgress) + "; nothing is granted");
  }
  // The progress moves on even when the ladder had no entry for this cell, so a gap in the list
  // cannot hold the player there.
  const int received = index + 1;
  engine::Prefs::SetInt(kReceivedKey, received);
  // The page's last cell opens the next page with nothing received. These values are only stored;
  // the panel reads them when it is next opened.
  if (received % kCellsPerPage == 0) {
    engine::Prefs::SetInt(kPageKey, adsRewardProgress + 1);
    engine::Prefs::SetInt(kReceivedKey, 0);
  }
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(5);
}
