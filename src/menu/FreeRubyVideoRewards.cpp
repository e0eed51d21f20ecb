#include "menu/FreeRubyVideoRewards.h"

#include "data/DataController.h"
#include "engine/Prefs.h"
#include "services/VideoRewardCooldown.h"

TV_REGISTER_BEHAVIOUR(FreeRubyVideoRewards);

void FreeRubyVideoRewards::Start() {
  DataController* hub = DataController::Instance();
  gameObject()->SetActive(hub && hub->GetLevelState(1, 3) > 0);
  RewardCheck();
}

void FreeRubyVideoRewards::RewardCheck() {
  const int left = UpdateVideoRewardCooldown();
  if (!notification) return;
  notification->SetActive(engine::Prefs::GetInt("received_ads_progress") <= 5 && left <= 0);
}
