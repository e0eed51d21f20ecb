// The definition sources: each definition table as JSON text by key, the remote
// configuration's value when there is one, else the text asset shipped with the
// game (or a stored preference). The getters answer from the first frame on,
// before the backend has started, so they are static.
#pragma once
#include <optional>
#include <string>

#include "engine/Behaviour.h"

class FirebaseServiceController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(FirebaseServiceController, engine::Behaviour)

  static FirebaseServiceController* instance;
  static FirebaseServiceController* Instance() { return instance; }

  static std::optional<std::string> GetItemsData(const std::string& key);
  static std::optional<std::string> GetRestaurantData(const std::string& key);
  static std::optional<std::string> GetLevelData(const std::string& key);
  static std::optional<std::string> GetEventLevelData(const std::string& key);
  static std::optional<std::string> GetEventRestaurantData(const std::string& key);
  static std::optional<std::string> GetPlayerClassifyData();
  static std::optional<std::string> GetNewUpdateData();
  static std::optional<std::string> GetShopRewardRubyData();
  static std::optional<std::string> GetEarthData();
  static std::optional<std::string> GetVersionApp();
  static std::optional<std::string> GetExtraJobData();
  static std::optional<std::string> GetDeviceId();
  static std::string GetABtestingIndex();
  static std::string GetABTestShop();
  static std::optional<std::string> GetAdsRewardData();

  void Start() override;
  void OnDestroy() override;
};
