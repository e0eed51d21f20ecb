// The run-long bridge to the hosted backend: starts it, fetches and activates
// the remote configuration (nothing waits for that), reports the player's
// retention as user properties, and serves every definition table as JSON text
// by key: the remote value when there is one, else the text asset shipped with
// the game or a stored preference. The getters are static so that they answer
// from the very first frame, before the backend has started, from their
// fallbacks.
#pragma once
#include <optional>
#include <string>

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

  // ==== definition sources ====
  // JSON tables: a remote value that is empty, or that the table's reader
  // would turn down (not JSON, or not of the table's shape), gives way to the
  // fallback, with a warning naming the key; any other remote value is
  // returned as it stands.
  static std::optional<std::string> GetItemsData(const std::string& key);
  static std::optional<std::string> GetRestaurantData(const std::string& key);
  static std::optional<std::string> GetLevelData(const std::string& key);
  // Whether GetLevelData answers the key from the remote configuration.
  static bool HasRemoteLevelData(const std::string& key);
  static std::optional<std::string> GetEventLevelData(const std::string& key);
  static std::optional<std::string> GetEventRestaurantData(const std::string& key);
  static std::optional<std::string> GetIAPPacksData();
  static std::optional<std::string> GetAchivement();
  static std::optional<std::string> GetPlayerClassifyData();
  static std::optional<std::string> GetNewUpdateData();
  static std::optional<std::string> GetShopRewardRubyData();
  static std::optional<std::string> GetEarthData();
  static std::optional<std::string> GetVersionApp();
  static std::optional<std::string> GetExtraJobData();
  static std::optional<std::string> GetDeviceId();
  static std::optional<std::string> GetDailyRewardData();
  static std::optional<std::string> GetAdsRewardData();
  // Flags: plain text; white space counts as a value, except for the shop flag.
  static std::string GetABtestingIndex();
  static std::string GetABTestShop();
  static std::string GetRateConfig();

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
