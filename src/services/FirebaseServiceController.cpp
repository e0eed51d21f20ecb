#include "services/FirebaseServiceController.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(FirebaseServiceController);

FirebaseServiceController* FirebaseServiceController::instance = nullptr;

namespace {

std::optional<std::string> RemoteValue(const std::string& key) {
  auto value = platform::Services::RemoteConfig().GetValue(key);
  if (value && !value->empty()) return value;
  return std::nullopt;
}

std::optional<std::string> RemoteOrAsset(const std::string& key, const std::string& asset) {
  if (auto remote = RemoteValue(key)) return remote;
  return engine::Assets::ReadText(asset);
}

}  // namespace

void FirebaseServiceController::Start() {
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void FirebaseServiceController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::optional<std::string> FirebaseServiceController::GetItemsData(const std::string& key) {
  return RemoteOrAsset(key, key);
}

std::optional<std::string> FirebaseServiceController::GetRestaurantData(const std::string& key) {
  return engine::Assets::ReadText("RestaurantsData/" + key);
}

std::optional<std::string> FirebaseServiceController::GetLevelData(const std::string& key) {
  if (auto remote = RemoteValue(key)) return remote;
  auto text = engine::Assets::ReadText("LevelsData/" + key);
  if (!text) engine::Log::Info(key);
  return text;
}

std::optional<std::string> FirebaseServiceController::GetEventLevelData(const std::string& key) {
  return RemoteOrAsset(key, "Events/LevelsData/" + key);
}

std::optional<std::string> FirebaseServiceController::GetEventRestaurantData(const std::string& key) {
  return RemoteOrAsset(key, "Events/RestaurantsData/" + key);
}

std::optional<std::string> FirebaseServiceController::GetPlayerClassifyData() {
  return RemoteOrAsset("player_classify_data", "player_classify_data");
}

std::optional<std::string> FirebaseServiceController::GetNewUpdateData() {
  return RemoteOrAsset("new_update", "new_update");
}

std::optional<std::string> FirebaseServiceController::GetShopRewardRubyData() {
  return RemoteOrAsset("shop_reward_ruby", "shop_reward_ruby");
}

std::optional<std::string> FirebaseServiceController::GetEarthData() { return RemoteOrAsset("earth_data", "earth_data"); }

std::optional<std::string> FirebaseServiceController::GetVersionApp() {
  return RemoteOrAsset("version_data", "version_data");
}

std::optional<std::string> FirebaseServiceController::GetExtraJobData() {
  return RemoteOrAsset("extrajob_data", "extrajob_data");
}

std::optional<std::string> FirebaseServiceController::GetDeviceId() {
  return RemoteOrAsset("deviceid_data", "deviceid_data");
}

std::string FirebaseServiceController::GetABtestingIndex() {
  if (auto remote = RemoteValue("ABtesting_data")) return *remote;
  return engine::Prefs::GetString("ABtesting_data", "0");
}

std::string FirebaseServiceController::GetABTestShop() {
  auto remote = RemoteValue("showshopfull");
  if (!remote) return "";
  const char* space = " \t\r\n";
  size_t first = remote->find_first_not_of(space);
  if (first == std::string::npos) return "";
  return remote->substr(first, remote->find_last_not_of(space) - first + 1);
}

std::optional<std::string> FirebaseServiceController::GetAdsRewardData() {
  return engine::Assets::ReadText("ads_reward_data");
}
