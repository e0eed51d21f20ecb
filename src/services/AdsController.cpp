/*
 * Judges whether an advertisement may be offered now and hands a request to show one to the
 * mediation. InitAds takes quotas, cooldowns and interstitial conditions from the player classes,
 * and Start reads the stored counts. For a rewarded video a caller asks CanShowAds, shows it and
 * then reports it through OnWatchAdsCompleted, since showing alone counts nothing. Interstitials
 * are paced in memory by skip counters and a game-time stamp; CanShowIntersAds moves those
 * counters, so ask it once per real chance.
 */
#include "services/AdsController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/AudioController.h"
#include "data/DataEvents.h"
#include "engine/RunLong.h"
#include "data/DataController.h"
#include "data/JsonRecordFile.h"
#include "data/PlayerClassifyController.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "services/MaxAdsController.h"

TV_REGISTER_BEHAVIOUR(AdsController);

AdsController* AdsController::instance = nullptr;

namespace {

const char* const kFileName = "ads_data.dat";
const char* const kFileWhat = "the advertisement counts";

double LocalNow() { return DataController::ConvertToUnixTime(engine::Clock::Get().Now()); }

}  // namespace

AdsController::~AdsController() {
  // The comparison keeps a later copy, as it is destroyed, from clearing the pointer to the
  // instance in use.
  if (instance == this) instance = nullptr;
}

void AdsController::Awake() {
  if (!ClaimRunLongInstance(instance, this)) return;
  // The player classes carry the advertisement settings the pacing reads.
  DataEvents::PlayerClassesLoaded().AddListener(this, [this] { InitAds(); });
}

void AdsController::Start() {
  if (instance != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  dataPath = (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string();
  LoadData();
  // Far enough back that the first interstitial need not wait: with a TimeCheck of 60, a game time
  // of 5 already gives 1005 seconds passed.
  timeStamp = -1000;
}

void AdsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- the counts file ----

void AdsController::LoadData() {
  // When no record could be read, a zeroed list built from the current settings takes its place
  // and is saved at once.
  if (ReadJsonRecord(dataPath, adsDataCollection, kFileWhat) != RecordRead::Read) FreshCollection();
}

void AdsController::FreshCollection() {
  adsDataCollection.adsCollection.clear();
  for (const AdsSetting& setting : adsSettings) adsDataCollection.adsCollection.push_back({setting.adsName, 0, 0});
  SaveData();
}

void AdsController::SaveData() {
  // The path is set in Start; a save asked for earlier writes nothing.
  if (dataPath.empty()) return;
  WriteJsonRecord(dataPath, adsDataCollection, kFileWhat);
}

void AdsController::InitAds() {
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  if (!classify) return;
  adsSettings = classify->GetAdsSettings().adsSettings;
  AdsFullCondition = classify->GetAdsFullCondition();
  UpdateAdsCollection();
}

void AdsController::UpdateAdsCollection() {
  std::vector<AdsData> fresh;
  for (const AdsSetting& setting : adsSettings) fresh.push_back({setting.adsName, 0, 0});
  // The stored list is kept as it is when it is not shorter, even under other names.
  if (adsDataCollection.adsCollection.size() >= fresh.size()) return;
  // Counts are carried over by name before the old list is replaced, so a known placement keeps
  // its count and stamp and a new one starts at zero. The result stays in memory until the next
  // save.
  for (AdsData& entry : fresh)
    if (const AdsData* stored = FindAdsData(entry.adsName)) entry = *stored;
  adsDataCollection.adsCollection = std::move(fresh);
}

// ---- lookups ----

AdsData* AdsController::FindAdsData(const std::string& adsName) {
  // Searched from the back, so of two entries with one name the later counts. The pointer is good
  // only until the list is replaced.
  auto& list = adsDataCollection.adsCollection;
  auto it = std::find_if(list.rbegin(), list.rend(), [&](const AdsData& d) { return d.adsName == adsName; });
  return it == list.rend() ? nullptr : &*it;
}

const AdsData* AdsController::FindAdsData(const std::string& adsName) const {
  return const_cast<AdsController*>(this)->FindAdsData(adsName);
}

AdsSetting AdsController::GetAdsSettingByName(const std::string& name) const {
  auto it =
      std::find_if(adsSettings.rbegin(), adsSettings.rend(), [&](const AdsSetting& s) { return s.adsName == name; });
  return it == adsSettings.rend() ? AdsSetting{} : *it;
}

int AdsController::WatchedCount(const std::string& adsName) const {
  const AdsData* data = FindAdsData(adsName);
  return data ? data->adsCount : 0;
}

double AdsController::SinceStamp(AdsData& data) {
  const double now = LocalNow();
  // Pulled back to now, so the cooldown runs from here instead of waiting for
  // the clock to catch up with it.
  if (data.adsTimeStamp > now) data.adsTimeStamp = now;
  return now - data.adsTimeStamp;
}

// ---- rewarded videos ----

bool AdsController::PlacementAllows(const std::string& adsName) {
  // A placement without counts is judged on a throwaway entry: count 0, stamp 0, and the quota and
  // cooldown of the setting named "default".
  AdsData unlisted{"default", 0, 0};
  AdsData* data = FindAdsData(adsName);
  if (!data) data = &unlisted;
  const AdsSetting setting = GetAdsSettingByName(data->adsName);
  const double since = SinceStamp(*data);
  // Asking is what starts a new period: with a quota of 5 and 5 videos counted, a stamp 64801
  // seconds old brings the count to 0 and the quota is open again. The zero reaches the file with
  // the next save.
  if (since > kQuotaPeriodSeconds) data->adsCount = 0;
  return data->adsCount < setting.adsQuota && since > setting.adsCooldown;
}

bool AdsController::CanShowAds(const std::string& adsName) {
  return PlacementAllows(adsName) && engine::Application::internetReachable();
}

void AdsController::OnWatchAdsCompleted(const std::string& adsName) {
  if (AdsData* data = FindAdsData(adsName)) {
    ++data->adsCount;
    data->adsTimeStamp = LocalNow();
  }
  SaveData();
}

void AdsController::ResetAdsCount(const std::string& adsName) {
  if (AdsData* data = FindAdsData(adsName)) data->adsCount = 0;
}

int AdsController::GetAdsCooldown(const std::string& adsName) {
  AdsData unlisted{"default", 0, 0};
  AdsData* data = FindAdsData(adsName);
  if (!data) data = &unlisted;
  const double left = GetAdsSettingByName(data->adsName).adsCooldown - SinceStamp(*data);
  // Whole minutes, rounded down but at least 1: 150 seconds left give 2, 30 give 1, and a cooldown
  // already over gives 1 as well, so the result cannot tell whether a video is allowed.
  return std::max(1, static_cast<int>(std::trunc(left / 60.0)));
}

bool AdsController::IsRewardVideoAdsReady() const {
  DataController* hub = DataController::Instance();
  return hub && hub->GetLevelState(1, 3) > 0;
}

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
  MaxAdsController* mediation = MaxAdsController::Instance();
  if (!mediation || !mediation->IsVideoRewardAdsReady()) {
    engine::Log::Info("AdsController: no rewarded video is ready");
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PauseMusic();
  mediation->ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed));
  // A rewarded video also sets back the win and fail chances, whose interstitials must go through
  // their full skips again; the pause counter keeps its value.
  AdsFullConditionWinCount = 0;
  AdsFullConditionFailCount = 0;
}

// ---- interstitials ----

bool AdsController::CanShowIntersAds(int chap, int Level, int type) {
  DataController* hub = DataController::Instance();
  if ((hub && hub->RemoveAds() == 1) || !engine::Application::internetReachable()) return false;
  // The spend that decides the payer class also decides this.
  const PlayerClassifyController* classify = PlayerClassifyController::Instance();
  const float spent = hub ? hub->UserIapValue() : 0.0f;
  if (classify && spent >= classify->playerClassifyData.moneyThreshold) return false;
  if (AdsFullCondition.Chap >= chap && Level < AdsFullCondition.Level) return false;
  // Refuses as many chances as the threshold says, then lets one through: with 2 the counter goes
  // from 0 to 1 to 2 over two refusals, and the third call sets it to 0 and passes. A threshold of
  // 0 refuses none.
  auto skip = [](int& counter, int threshold) {
    if (counter < threshold) {
      ++counter;
      return true;
    }
    counter = 0;
    return false;
  };
  switch (type) {
    case 0:
      // A pause count of -1 turns interstitials on pause off, however long ago the last one was.
      if (AdsFullCondition.PauseCount == -1) {
        ++AdsFullConditionPauseCount;
        return false;
      }
      if (skip(AdsFullConditionPauseCount, AdsFullCondition.PauseCount)) return false;
      break;
    case 1:
      if (skip(AdsFullConditionWinCount, AdsFullCondition.WinCount)) return false;
      break;
    case 2:
      if (skip(AdsFullConditionFailCount, AdsFullCondition.FailCount)) return false;
      break;
    default:
      break;
  }
  return engine::Time::time() - timeStamp > AdsFullCondition.TimeCheck;
}

void AdsController::ShowInterstitial(std::function<void()> onIntersAdsClosed, const std::string& /*adsName*/) {
  MaxAdsController* mediation = MaxAdsController::Instance();
  if (!mediation || !mediation->IsInterstitialAdsReady()) {
    if (onIntersAdsClosed) onIntersAdsClosed();
    return;
  }
  if (AudioController* audio = AudioController::Instance()) audio->PauseMusic();
  mediation->ShowInterstitial(std::move(onIntersAdsClosed));
  timeStamp = static_cast<float>(engine::Time::time());
}

// Starts the interstitial interval again without showing one.
void AdsController::ResetTimeStamp() { timeStamp = static_cast<float>(engine::Time::time()); }
