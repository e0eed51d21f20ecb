/*
 * The start shows or hides the button and then sets the badge; a tap puts a copy of the panel
 * template under the menu's camera canvas.
 */
#include "menu/FreeRubyVideoRewards.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "menu/MainMenuController.h"
#include "services/VideoRewardCooldown.h"

TV_REGISTER_BEHAVIOUR(FreeRubyVideoRewards);
TV_REGISTER_METHOD(FreeRubyVideoRewards, OnClickShowAdsPanel);

void FreeRubyVideoRewards::Start() {
  DataController* hub = DataController::Instance();
  gameObject()->SetActive(hub && hub->GetLevelState(1, 3) > 0);
  RewardCheck();
}

void FreeRubyVideoRewards::RewardCheck() {
  // Updated before the badge test, so the cooldown moves on even when no badge object is set.
  const int left = UpdateVideoRewardCooldown();
  if (!notification) return;
  notification->SetActive(engine::Prefs::GetInt("received_ads_progress") <= 5 && left <= 0);
}

void FreeRubyVideoRewards::OnClickShowAdsPanel() {
  // Blocks only a call made while this one runs; both branches end by clearing it.
  if (isClick) return;
  isClick = true;
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (adsRewardPanel && menu) {
    engine::Object* panel = engine::Object::Instantiate(adsRewardPanel.get(), menu->cameraCanvas.get());
    panel->SetActive(true);
  } else {
    engine::Log::Warning("FreeRubyVideoRewards: no daily video-reward panel or no menu to open it in");
  }
  isClick = false;
}
