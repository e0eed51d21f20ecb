/*
 * Finds the text of each definition, in most cases from the remote configuration first and then
 * from the assets shipped with the game. RemoteValue is the gate: a value that is absent, empty,
 * not JSON or refused by its table's reader counts as missing, and the fallback is used. Tables
 * come back as text, so the caller still has to parse them, and an empty optional means that no
 * source had one. The A/B and rating settings are plain strings that skip the JSON checks and fall
 * back to a preference or a fixed text.
 */
#include "data/DefinitionSources.h"

#include "data/ConfigRecords.h"
#include "data/ExtraJobData.h"
#include "data/ItemsData.h"
#include "data/PlayerClassifyController.h"
#include "data/RestaurantData.h"
#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

namespace {

// Whether a definition's reader takes a JSON text (the error says why not);
// a remote text it would turn down gives way to the shipped one.
using Reader = bool (*)(const std::string& text, std::string& error);

// The record is filled only to learn whether the text reads, then dropped.
template <class Record>
bool ReadsAs(const std::string& text, std::string& error) {
  Record record;
  return engine::TryFromJsonText(text, record, &error);
}

// For the tables that no reader of the game reads yet.
bool AnyJson(const std::string&, std::string&) { return true; }

// A level's reader mends a field that does not read, but needs an object.
bool ReadsAsLevel(const std::string& text, std::string& error) {
  // With exceptions off, broken text parses to a discarded value, which is not an object and so
  // fails the same test.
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
    // Syntax is tested before the reader runs, so a table with AnyJson still has broken JSON
    // turned down.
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

// Text of nothing but white space must return early, since substr from npos would throw. For " on
// " first is 1 and last is 2, so 2 characters are kept.
std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::optional<std::string> DefinitionSources::GetItemsData(const std::string& key) {
  return RemoteOrAsset(key, key, ReadsAs<ItemsData>);
}

// Reads the shipped asset only, unlike GetEventRestaurantData: a remote value under this key has
// no effect.
std::optional<std::string> DefinitionSources::GetRestaurantData(const std::string& key) {
  return engine::Assets::ReadText("RestaurantsData/" + key);
}

std::optional<std::string> DefinitionSources::GetLevelData(const std::string& key) {
  if (auto remote = RemoteValue(key, ReadsAsLevel)) return remote;
  auto text = engine::Assets::ReadText("LevelsData/" + key);
  if (!text) engine::Log::Info(key);
  return text;
}

// Passes the same gate as GetLevelData, so a remote level that would be refused there counts as
// absent here too.
bool DefinitionSources::HasRemoteLevelData(const std::string& key) {
  return RemoteValue(key, ReadsAsLevel).has_value();
}

std::optional<std::string> DefinitionSources::GetEventLevelData(const std::string& key) {
  return RemoteOrAsset(key, "Events/LevelsData/" + key, ReadsAsLevel);
}

std::optional<std::string> DefinitionSources::GetEventRestaurantData(const std::string& key) {
  return RemoteOrAsset(key, "Events/RestaurantsData/" + key, ReadsAs<RestaurantData>);
}

std::optional<std::string> DefinitionSources::GetIAPPacksData() {
  if (auto remote = RemoteValue("iap_packs", AnyJson)) return remote;
  auto text = engine::Assets::ReadText("iap_packs");
  engine::Log::Info(text ? *text : std::string());
  return text;
}

std::optional<std::string> DefinitionSources::GetAchivement() {
  // The remote key and the asset name differ, so a change to one must not be copied to the other.
  return RemoteOrAsset("achivement_datas", "achivement", AnyJson);
}

std::optional<std::string> DefinitionSources::GetPlayerClassifyData() {
  return RemoteOrAsset("player_classify_data", "player_classify_data", ReadsAs<PlayerClassifyData>);
}

std::optional<std::string> DefinitionSources::GetNewUpdateData() {
  if (auto remote = RemoteValue("new_update", ReadsAs<NewUpdateData>)) {
    engine::Log::Info("new_update " + *remote);
    return remote;
  }
  return engine::Assets::ReadText("new_update");
}

std::optional<std::string> DefinitionSources::GetShopRewardRubyData() {
  return RemoteOrAsset("shop_reward_ruby", "shop_reward_ruby", ReadsAs<ShopRewardRubyData>);
}

std::optional<std::string> DefinitionSources::GetEarthData() {
  if (auto remote = RemoteValue("earth_data", ReadsAs<EarthData>)) {
    engine::Log::Info("earth_data " + *remote);
    return remote;
  }
  return engine::Assets::ReadText("earth_data");
}

std::optional<std::string> DefinitionSources::GetVersionApp() {
  // Logs the raw remote value before the gate, so a text that is then refused still shows in the
  // log.
  engine::Log::Info(platform::Services::RemoteConfig().GetValue("version_data").value_or(""));
  return RemoteOrAsset("version_data", "version_data", ReadsAs<VersionApp>);
}

std::optional<std::string> DefinitionSources::GetExtraJobData() {
  return RemoteOrAsset("extrajob_data", "extrajob_data", ReadsAs<ExtraJobData>);
}

std::optional<std::string> DefinitionSources::GetDeviceId() {
  engine::Log::Info(platform::Services::RemoteConfig().GetValue("deviceid_data").value_or(""));
  return RemoteOrAsset("deviceid_data", "deviceid_data", ReadsAs<DeviceIdData>);
}

std::optional<std::string> DefinitionSources::GetDailyRewardData() {
  return RemoteOrAsset("daily_reward_data", "daily_reward_data", AnyJson);
}

std::optional<std::string> DefinitionSources::GetAdsRewardData() { return engine::Assets::ReadText("ads_reward_data"); }

std::string DefinitionSources::GetABtestingIndex() {
  if (auto remote = RemoteValue("ABtesting_data")) return *remote;
  return engine::Prefs::GetString("ABtesting_data", "0");
}

// No preference stands behind this one: without a remote value the result is empty. Trimming comes
// after the gate's test for empty text, so a value of only spaces also ends up empty.
std::string DefinitionSources::GetABTestShop() {
  if (auto remote = RemoteValue("showshopfull")) return Trimmed(*remote);
  return "";
}

std::string DefinitionSources::GetRateConfig() {
  if (auto remote = RemoteValue("rate_config")) return *remote;
  return engine::Prefs::GetString("rate_config", "1");
}
