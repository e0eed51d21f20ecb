#include "services/AdsController.h"

#include "app/AudioController.h"
#include "app/RunLong.h"
#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(AdsController);

AdsController* AdsController::instance = nullptr;

AdsController::~AdsController() {
  if (instance == this) instance = nullptr;
}

void AdsController::Awake() { ClaimRunLongInstance(instance, this); }

void AdsController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void AdsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool AdsController::IsRewardVideoAdsReady() const {
  DataController* hub = DataController::Instance();
  return hub && hub->GetLevelState(1, 3) > 0;
}

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
  if (!videoLoaded) {
    engine::Log::Info("AdsController: no rewarded video is ready");
    return;
  }
  AudioController* audio = AudioController::Instance();
  if (audio) audio->PauseMusic();
  if (videoWatched && onUserEarnedReward) onUserEarnedReward();
  if (audio) audio->UnPauseMusic();
  if (onAdClosed) onAdClosed();
}

void AdsController::OnWatchAdsCompleted(const std::string& adsName) { ++adsCount_[adsName]; }

int AdsController::WatchedCount(const std::string& adsName) const {
  auto it = adsCount_.find(adsName);
  return it == adsCount_.end() ? 0 : it->second;
}

void AdsController::InitAds() {
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  if (!classify) return;
  adsSettings = classify->GetAdsSettings().adsSettings;
  AdsFullCondition = classify->GetAdsFullCondition();
}
