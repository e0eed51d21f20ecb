// The run-long bridge to the hosted backend: starts it, fetches and activates
// the remote configuration (nothing waits for that) and reports the player's
// retention as user properties. The definition tables it serves by key are the
// data layer's sources (DefinitionSources), which read that configuration.
#pragma once
#include <optional>
#include <string>

#include "data/DefinitionSources.h"
#include "engine/Behaviour.h"
#include "platform/RemoteConfig.h"
#include "services/FirebaseAuth.h"

class FirebaseServiceController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(FirebaseServiceController, engine::Behaviour, isTestMode)

  // Set 0.1 s of real time after the first copy starts; none before.
  static FirebaseServiceController* instance;
  static FirebaseServiceController* Instance() { return instance; }

  bool isTestMode = false;
  bool hasCompleteInitFirebase = false;

  ~FirebaseServiceController() override;
  void Start() override;
  void OnDestroy() override;

  // ==== definition sources: the data layer's, under the names callers know ====
  static std::optional<std::string> GetItemsData(const std::string& key) {
    return DefinitionSources::GetItemsData(key);
  }
  static std::optional<std::string> GetRestaurantData(const std::string& key) {
    return DefinitionSources::GetRestaurantData(key);
  }
  static std::optional<std::string> GetLevelData(const std::string& key) {
    return DefinitionSources::GetLevelData(key);
  }
  static bool HasRemoteLevelData(const std::string& key) { return DefinitionSources::HasRemoteLevelData(key); }
  static std::optional<std::string> GetEventLevelData(const std::string& key) {
    return DefinitionSources::GetEventLevelData(key);
  }
  static std::optional<std::string> GetEventRestaurantData(const std::string& key) {
    return DefinitionSources::GetEventRestaurantData(key);
  }
  static std::optional<std::string> GetIAPPacksData() { return DefinitionSources::GetIAPPacksData(); }
  static std::optional<std::string> GetAchivement() { return DefinitionSources::GetAchivement(); }
  static std::optional<std::string> GetPlayerClassifyData() { return DefinitionSources::GetPlayerClassifyData(); }
  static std::optional<std::string> GetNewUpdateData() { return DefinitionSources::GetNewUpdateData(); }
  static std::optional<std::string> GetShopRewardRubyData() { return DefinitionSources::GetShopRewardRubyData(); }
  static std::optional<std::string> GetEarthData() { return DefinitionSources::GetEarthData(); }
  static std::optional<std::string> GetVersionApp() { return DefinitionSources::GetVersionApp(); }
  static std::optional<std::string> GetExtraJobData() { return DefinitionSources::GetExtraJobData(); }
  static std::optional<std::string> GetDeviceId() { return DefinitionSources::GetDeviceId(); }
  static std::optional<std::string> GetDailyRewardData() { return DefinitionSources::GetDailyRewardData(); }
  static std::optional<std::string> GetAdsRewardData() { return DefinitionSources::GetAdsRewardData(); }
  static std::string GetABtestingIndex() { return DefinitionSources::GetABtestingIndex(); }
  static std::string GetABTestShop() { return DefinitionSources::GetABTestShop(); }
  static std::string GetRateConfig() { return DefinitionSources::GetRateConfig(); }

  // ==== authentication ====
  // None before the dependency check succeeded, and for the whole run after it failed.
  FirebaseAuth* GetFirebaseAuth() { return firebaseAuth ? &*firebaseAuth : nullptr; }
  void SignOutAuth();

  // The retention report: 0.5 s of game time from now, the user properties
  // "retent_type" and "days_played" when a new day count was reached.
  engine::Coroutine SetUserProperty();

 private:
  engine::Routine BecomeInstance();
  void OnDependencies(platform::DependencyStatus status);
  void InitializeFirebase();
  void OnFetchComplete(const platform::IRemoteConfig::FetchOutcome& outcome);
  engine::Routine ReportRetention();

  std::optional<FirebaseAuth> firebaseAuth;
};
