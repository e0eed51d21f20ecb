// Where every definition table comes from, as JSON text by key: the remote
// configuration's value when there is one that counts, else the text asset
// shipped with the game or a stored preference. A remote value that is empty,
// or that the table's reader would turn down (not JSON, or not of the table's
// shape), gives way to the fallback, with a warning naming the key; any other
// remote value is returned as it stands. They answer from the very first
// frame, before the backend has started, from their fallbacks.
#pragma once
#include <optional>
#include <string>

class DefinitionSources {
 public:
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
};
