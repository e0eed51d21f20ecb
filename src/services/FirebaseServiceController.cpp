#include "services/FirebaseServiceController.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/ConfigRecords.h"
#include "data/DataController.h"
#include "data/ItemsData.h"
#include "data/PlayerClassifyController.h"
#include "data/RestaurantData.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "features/ExtraJobData.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(FirebaseServiceController);

FirebaseServiceController* FirebaseServiceController::instance = nullptr;

namespace {

constexpr double kStartDelay = 0.1;
constexpr double kRetentionDelay = 0.5;
constexpr double kSecondsPerDay = 86400;

// Whether a definition's reader takes a JSON text (the error says why not);
// a remote text it would turn down gives way to the shipped one.
using Reader = bool (*)(const std::string& text, std::string& error);

template <class Record>
bool ReadsAs(const std::string& text, std::string& error) {
  Record record;
  return engine::TryFromJsonText(text, record, &error);
}

// For the tables that no reader of the game reads yet.
bool AnyJson(const std::string&, std::string&) { return true; }

// A level's reader mends a field that does not read, but needs an object.
bool ReadsAsLevel(const std::string& text, std::string& error) {
  if (nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false).is_object()) return true;
  error = "not a JSON object";
  return false;
}

// The remote value of a key when it counts: present, not empty and, for a
// table, JSON that its reader takes.
std::optional<std::string> RemoteValue(const std::string& key, Reader reader = nullptr) {
  std::optional<std::string> value = platform::Services::RemoteConfig().GetValue(key);
  if (!value || value->empty()) return std::nullopt;
  if (reader) {
    if (!nlohmann::json::accept(*value)) {
      engine::Log::Warning("Remote configuration value \"" + key + "\" is not valid JSON; using the local definition");
      return std::nullopt;
    }
    if (std::string error; !reader(*value, error)) {
      engine::Log::Warning("Remote configuration value \"" + key + "\" does not read as its table (" + error +
                           "); using the local definition");
      return std::nullopt;
    }
  }
  engine::Log::Debug("Definition \"" + key + "\" from the remote configuration");
  return value;
}

std::optional<std::string> RemoteOrAsset(const std::string& key, const std::string& asset, Reader reader) {
  if (auto remote = RemoteValue(key, reader)) return remote;
  return engine::Assets::ReadText(asset);
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string FormatUnixSeconds(double seconds) {
  return engine::DateTime::FromUnixMicroseconds(static_cast<int64_t>(std::llround(seconds * 1e6))).ToString();
}

std::string DecimalText(double value) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

std::optional<double> ParseDecimal(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// User properties go straight to the backend's analytics, which is all that
// APIController.SetProperty does; this keeps the report free of a dependency
// on the reporter's start order.
void ReportUserProperty(const std::string& name, const std::string& value) {
  platform::Services::Analytics().SetUserProperty(name, value);
}

}  // namespace

FirebaseServiceController::~FirebaseServiceController() {
  if (instance == this) instance = nullptr;
}

void FirebaseServiceController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- start-up ----

void FirebaseServiceController::Start() {
  if (instance) return;
  StartCoroutine(BecomeInstance());
}

engine::Routine FirebaseServiceController::BecomeInstance() {
  co_await engine::WaitForSecondsRealtime(kStartDelay);
  // Two copies started in the same frame both waited; the first one to end wins.
  if (instance) co_return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  engine::Ref<engine::Behaviour> self = this;
  platform::Services::RemoteConfig().CheckDependencies([this, self](platform::DependencyStatus status) {
    if (self) OnDependencies(status);
  });
}

void FirebaseServiceController::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all backend dependencies: " + std::string(platform::ToString(status)));
    return;
  }
  firebaseAuth.emplace();
  InitializeFirebase();
}

void FirebaseServiceController::InitializeFirebase() {
  platform::IRemoteConfig& remote = platform::Services::RemoteConfig();
  remote.SetDefaults({});
  hasCompleteInitFirebase = true;
  engine::Ref<engine::Behaviour> self = this;
  remote.FetchAsync([this, self](const platform::IRemoteConfig::FetchOutcome& outcome) {
    if (self) OnFetchComplete(outcome);
  });
}

void FirebaseServiceController::OnFetchComplete(const platform::IRemoteConfig::FetchOutcome& outcome) {
  if (outcome.faulted) {
    engine::Log::Error("cant fetch remote config");
    engine::Log::Error(outcome.error);
  } else {
    SetUserProperty();
    engine::Log::Info("Fetch completed successfully!");
  }

  platform::IRemoteConfig& remote = platform::Services::RemoteConfig();
  const platform::IRemoteConfig::Info info = remote.info();
  switch (info.lastFetchStatus) {
    case platform::FetchStatus::Success: {
      engine::Ref<engine::Behaviour> self = this;
      remote.ActivateAsync([self](bool) {
        if (!self) return;
        const double fetchTime = platform::Services::RemoteConfig().info().fetchTime;
        engine::Log::Info("Remote data loaded and ready (last fetch time " + FormatUnixSeconds(fetchTime) + ").");
      });
      break;
    }
    case platform::FetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + FormatUnixSeconds(info.throttledEndTime));
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case platform::FetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

// ---- retention ----

engine::Coroutine FirebaseServiceController::SetUserProperty() { return StartCoroutine(ReportRetention()); }

engine::Routine FirebaseServiceController::ReportRetention() {
  co_await engine::WaitForSeconds(kRetentionDelay);
  const engine::DateTime now = engine::Clock::Get().UtcNow();
  const std::string firstDate = engine::Prefs::GetString("first_date", "");
  std::optional<double> firstStamp = firstDate.empty() ? std::nullopt : ParseDecimal(firstDate);
  if (!firstDate.empty() && !firstStamp)
    engine::Log::Warning("Preference \"first_date\" holds \"" + firstDate +
                         "\", not a time; counting this as the first run");

  if (!firstStamp) {
    ReportUserProperty("retent_type", "0");
    ReportUserProperty("days_played", "1");
    engine::Prefs::SetInt("days_played", 2);
    engine::Prefs::SetString("first_date", DecimalText(DataController::ConvertToUnixTime(now)));
    co_return;
  }

  const engine::DateTime first = DataController::ConvertFromUnixTime(*firstStamp);
  const int days = static_cast<int>(now.TotalSecondsSince(first) / kSecondsPerDay);
  const int played = engine::Prefs::GetInt("days_played", 1);
  const int reported = engine::Prefs::GetInt("retent_date", 0);
  if (std::abs(days) <= reported) co_return;
  ReportUserProperty("days_played", std::to_string(played));
  ReportUserProperty("retent_type", std::to_string(days));
  engine::Prefs::SetInt("retent_date", days);
  engine::Prefs::SetInt("days_played", played + 1);
}

// ---- authentication ----

void FirebaseServiceController::SignOutAuth() {
  if (firebaseAuth) firebaseAuth->SignOut();
}

// ---- definition sources ----

std::optional<std::string> FirebaseServiceController::GetItemsData(const std::string& key) {
  return RemoteOrAsset(key, key, ReadsAs<ItemsData>);
}

std::optional<std::string> FirebaseServiceController::GetRestaurantData(const std::string& key) {
  return engine::Assets::ReadText("RestaurantsData/" + key);
}

std::optional<std::string> FirebaseServiceController::GetLevelData(const std::string& key) {
  if (auto remote = RemoteValue(key, ReadsAsLevel)) return remote;
  auto text = engine::Assets::ReadText("LevelsData/" + key);
  if (!text) engine::Log::Info(key);
  return text;
}

bool FirebaseServiceController::HasRemoteLevelData(const std::string& key) {
  return RemoteValue(key, ReadsAsLevel).has_value();
}

std::optional<std::string> FirebaseServiceController::GetEventLevelData(const std::string& key) {
  return RemoteOrAsset(key, "Events/LevelsData/" + key, ReadsAsLevel);
}

std::optional<std::string> FirebaseServiceController::GetEventRestaurantData(const std::string& key) {
  return RemoteOrAsset(key, "Events/RestaurantsData/" + key, ReadsAs<RestaurantData>);
}

std::optional<std::string> FirebaseServiceController::GetIAPPacksData() {
  if (auto remote = RemoteValue("iap_packs", AnyJson)) return remote;
  auto text = engine::Assets::ReadText("iap_packs");
  engine::Log::Info(text ? *text : std::string());
  return text;
}

std::optional<std::string> FirebaseServiceController::GetAchivement() {
  return RemoteOrAsset("achivement_datas", "achivement", AnyJson);
}

std::optional<std::string> FirebaseServiceController::GetPlayerClassifyData() {
  return RemoteOrAsset("player_classify_data", "player_classify_data", ReadsAs<PlayerClassifyData>);
}

std::optional<std::string> FirebaseServiceController::GetNewUpdateData() {
  if (auto remote = RemoteValue("new_update", ReadsAs<NewUpdateData>)) {
    engine::Log::Info("new_update " + *remote);
    return remote;
  }
  return engine::Assets::ReadText("new_update");
}

std::optional<std::string> FirebaseServiceController::GetShopRewardRubyData() {
  return RemoteOrAsset("shop_reward_ruby", "shop_reward_ruby", ReadsAs<ShopRewardRubyData>);
}

std::optional<std::string> FirebaseServiceController::GetEarthData() {
  if (auto remote = RemoteValue("earth_data", ReadsAs<EarthData>)) {
    engine::Log::Info("earth_data " + *remote);
    return remote;
  }
  return engine::Assets::ReadText("earth_data");
}

std::optional<std::string> FirebaseServiceController::GetVersionApp() {
  engine::Log::Info(platform::Services::RemoteConfig().GetValue("version_data").value_or(""));
  return RemoteOrAsset("version_data", "version_data", ReadsAs<VersionApp>);
}

std::optional<std::string> FirebaseServiceController::GetExtraJobData() {
  return RemoteOrAsset("extrajob_data", "extrajob_data", ReadsAs<ExtraJobData>);
}

std::optional<std::string> FirebaseServiceController::GetDeviceId() {
  engine::Log::Info(platform::Services::RemoteConfig().GetValue("deviceid_data").value_or(""));
  return RemoteOrAsset("deviceid_data", "deviceid_data", ReadsAs<DeviceIdData>);
}

std::optional<std::string> FirebaseServiceController::GetDailyRewardData() {
  return RemoteOrAsset("daily_reward_data", "daily_reward_data", AnyJson);
}

std::optional<std::string> FirebaseServiceController::GetAdsRewardData() {
  return engine::Assets::ReadText("ads_reward_data");
}

std::string FirebaseServiceController::GetABtestingIndex() {
  if (auto remote = RemoteValue("ABtesting_data")) return *remote;
  return engine::Prefs::GetString("ABtesting_data", "0");
}

std::string FirebaseServiceController::GetABTestShop() {
  if (auto remote = RemoteValue("showshopfull")) return Trimmed(*remote);
  return "";
}

std::string FirebaseServiceController::GetRateConfig() {
  if (auto remote = RemoteValue("rate_config")) return *remote;
  return engine::Prefs::GetString("rate_config", "1");
}
