/*
 * Loads and shows interstitials and rewarded videos through the mediation service and passes paid
 * impressions to analytics. StartService registers the event handler, the Initialized event starts
 * the first loads, and later events drive retries, reloads and the callers' actions. Both formats
 * share onAdClosed, so a new show of either replaces the action of the one before. For videos,
 * videoRewarded_ and videoClosePending_ let the reward and the close arrive in either order.
 */
#include "services/MaxAdsController.h"

#include <algorithm>

#include "app/AudioController.h"
#include "engine/RunLong.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/Mediation.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(MaxAdsController);

using platform::AdEvent;
using platform::AdEventKind;
using platform::AdFormat;

MaxAdsController* MaxAdsController::instance = nullptr;

namespace {

// Failed loads wait 2, 4, 8 ... 64 s of game time, then 64 s for every further one.
constexpr int kMaxRetryExponent = 6;
constexpr double kReloadCheckSeconds = 30;
constexpr double kServiceStartDelay = 0.1;
constexpr double kInterstitialCloseDelay = 0.1;

platform::IMediation& Mediation() { return platform::Services::Mediation(); }

void ResumeMusic() {
  if (AudioController* audio = AudioController::Instance()) audio->UnPauseMusic();
}

}  // namespace

MaxAdsController::~MaxAdsController() {
  if (instance == this) instance = nullptr;
}

void MaxAdsController::Awake() { ClaimRunLongInstance(instance, this); }

void MaxAdsController::Start() {
  // A copy that is not the instance after Awake removes its object before StartService, so it
  // never adds a second event handler.
  if (instance != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // Assigned before the service starts, because the loads, the shows and the event filter all use
  // these ids.
  InterstitalAdUnitId = InterstitalAdIdAndroid;
  RewardedAdUnitId = RewardedAdIdAndroid;
  BannerAdUnitId = BannerAdIdAndroid;
  StartCoroutine(StartService());
}

void MaxAdsController::OnDestroy() {
  // The handler is still 0 when the object goes away before the start delay has ended, and then
  // there is nothing to remove.
  if (handler_) Mediation().RemoveHandler(handler_);
  handler_ = 0;
  if (instance == this) instance = nullptr;
}

void MaxAdsController::SetConsent(bool granted) { Mediation().SetConsent(granted); }

engine::Routine MaxAdsController::StartService() {
  co_await engine::WaitForSecondsRealtime(kServiceStartDelay);
  // Removed in OnDestroy; between the mark for destruction and then, the Ref reads empty.
  engine::Ref<MaxAdsController> self = this;
  // Added before Initialize, so that the Initialized event, which triggers the first loads, finds
  // a handler.
  handler_ = Mediation().AddHandler([self](const AdEvent& event) {
    if (self) self->OnAdEvent(event);
  });
  // A key already set on the component takes precedence over the setting.
  if (sdkKey.empty()) sdkKey = engine::Settings::GetString("ads_sdk_key");
  Mediation().SetSdkKey(sdkKey);
  Mediation().Initialize();
}

void MaxAdsController::Update() {
  // Checks again only once more than 30 seconds of game time have passed. Just the interstitial is
  // looked after here; rewarded videos are loaded again from their own events.
  if (engine::Time::time() - timeStamp <= kReloadCheckSeconds) return;
  timeStamp = static_cast<float>(engine::Time::time());
  if (!IsInterstitialAdsReady()) LoadInterstitial();
}

bool MaxAdsController::IsInterstitialAdsReady() const { return Mediation().IsReady(InterstitalAdUnitId); }
bool MaxAdsController::IsVideoRewardAdsReady() const { return Mediation().IsReady(RewardedAdUnitId); }
void MaxAdsController::LoadInterstitial() { Mediation().Load(AdFormat::Interstitial, InterstitalAdUnitId); }
void MaxAdsController::LoadRewardedVideo() { Mediation().Load(AdFormat::Rewarded, RewardedAdUnitId); }

void MaxAdsController::ShowInterstitial(std::function<void()> onClosed) {
  onAdClosed = std::move(onClosed);
  Mediation().Show(AdFormat::Interstitial, InterstitalAdUnitId);
}

void MaxAdsController::ShowVideoAds(std::function<void()> onEarned, std::function<void()> onClosed) {
  onUserEarnedReward = std::move(onEarned);
  onAdClosed = std::move(onClosed);
  // Clears what the previous video left behind. If its grace wait kept running, it could end
  // during this video's own wait and call the new close action too early.
  videoRewarded_ = false;
  videoClosePending_ = false;
  StopCoroutine(videoGrace_);
  Mediation().Show(AdFormat::Rewarded, RewardedAdUnitId);
  // The Hidden, DisplayFailed and RewardReceived events each resume the music.
  if (AudioController* audio = AudioController::Instance()) audio->PauseMusic();
}

void MaxAdsController::OnAdEvent(const AdEvent& event) {
  if (event.kind == AdEventKind::Initialized) {
    engine::Log::Info("MaxAdsController: the advertisement mediation has started");
    LoadInterstitial();
    LoadRewardedVideo();
    return;
  }
  // Handled ahead of the unit filter below, so revenue is reported whichever unit id it names.
  if (event.kind == AdEventKind::RevenuePaid) {
    ReportImpression(event.info);
    return;
  }
  if (event.format == AdFormat::Interstitial && event.unitId == InterstitalAdUnitId) OnInterstitialEvent(event);
  if (event.format == AdFormat::Rewarded && event.unitId == RewardedAdUnitId) OnRewardedEvent(event);
}

void MaxAdsController::OnInterstitialEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      interstitalRetryAttempy = 0;
      break;
    case AdEventKind::LoadFailed:
      // The counter is raised before it is passed, so the first failure waits as attempt 1, which
      // is 2 seconds. A successful load sets it back to 0.
      StartCoroutine(RetryLoad(AdFormat::Interstitial, ++interstitalRetryAttempy));
      break;
    case AdEventKind::Hidden:
      StartCoroutine(CloseInterstitialLater());
      break;
    case AdEventKind::DisplayFailed:
      if (!IsInterstitialAdsReady()) LoadInterstitial();
      break;
    default:
      break;
  }
}

void MaxAdsController::OnRewardedEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::Loaded:
      rewardRetryAttempt = 0;
      break;
    case AdEventKind::LoadFailed:
      StartCoroutine(RetryLoad(AdFormat::Rewarded, ++rewardRetryAttempt));
      break;
    case AdEventKind::Hidden:
      ResumeMusic();
      LoadRewardedVideo();
      // A reward that came before the close lets the close action run at once; otherwise the close
      // waits for the reward or for the end of the grace time.
      if (videoRewarded_) {
        CloseVideo();
      } else {
        // Some networks report the reward only after the close.
        videoClosePending_ = true;
        videoGrace_ = StartCoroutine(CloseVideoAfterGrace());
      }
      break;
    case AdEventKind::DisplayFailed:
      // The music paused for this show would otherwise stay paused; the
      // caller's actions stay uncalled, as nothing was watched.
      ResumeMusic();
      LoadRewardedVideo();
      break;
    case AdEventKind::RewardReceived:
      OnRewardReceived();
      break;
    default:
      break;
  }
}

void MaxAdsController::OnRewardReceived() {
  videoRewarded_ = true;
  // Runs before the close action in both orders of events, so a caller's close action can rely on
  // the reward having been noted if it came in time.
  if (onUserEarnedReward) onUserEarnedReward();
  ResumeMusic();
  // If the video was hidden first and the reward follows within the grace time, the wait is cut
  // short and the close runs now. After the grace time the flag is already false, so a still later
  // reward runs only its own action and does not close a second time.
  if (videoClosePending_) {
    StopCoroutine(videoGrace_);
    CloseVideo();
  }
}

void MaxAdsController::CloseVideo() {
  // Cleared before the action is called, so neither the grace wait nor a late reward can run the
  // same close again.
  videoClosePending_ = false;
  if (onAdClosed) onAdClosed();
}

engine::Routine MaxAdsController::CloseVideoAfterGrace() {
  co_await engine::WaitForSecondsRealtime(kLateRewardGrace);
  if (videoClosePending_) CloseVideo();
}

engine::Routine MaxAdsController::RetryLoad(AdFormat format, int attempt) {
  // The wait is two to the power of the attempt: attempt 3 gives 8 seconds, and attempt 9 is
  // capped to 6 and gives 64. The cap also keeps the shift within the range of int.
  co_await engine::WaitForSeconds(static_cast<double>(1 << std::min(kMaxRetryExponent, attempt)));
  if (format == AdFormat::Interstitial) LoadInterstitial();
  else LoadRewardedVideo();
}

// The delay runs in real time, so the caller gets its close action even while game time stands
// still. A replacement is requested afterwards, unless an interstitial is ready by then.
engine::Routine MaxAdsController::CloseInterstitialLater() {
  co_await engine::WaitForSecondsRealtime(kInterstitialCloseDelay);
  if (onAdClosed) onAdClosed();
  if (!IsInterstitialAdsReady()) LoadInterstitial();
}

// Sends the revenue figure as the mediation gave it, with the currency fixed to US dollars;
// nothing is converted here.
void MaxAdsController::ReportImpression(const platform::AdInfo& info) {
  platform::Services::Analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                             {"ad_source", info.networkName},
                                                             {"ad_unit_name", info.adUnitIdentifier},
                                                             {"ad_format", info.adFormat},
                                                             {"value", info.revenue},
                                                             {"currency", std::string("USD")}});
}
