// The remote configuration as the game installs it (the stand-in's server file behind the
// device cache), fetched and activated, then every definition getter. An input with the
// low bit of its first byte set is also left as the device cache of the next start.
#include <filesystem>
#include <string>

#include "FuzzWorld.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "platform/Services.h"
#include "services/Backend.h"
#include "services/FirebaseServiceController.h"

namespace {

void Settle(platform::IRemoteConfig& remote) {
  for (int i = 0; i < 3; ++i) remote.Update(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzz::WriteDataFile("remote.json", fuzz::AsText(data, size));
  if (size > 0 && (data[0] & 1)) fuzz::WriteDataFile("remote_config_cache.json", fuzz::AsText(data, size));
  engine::Settings::Set("remote_config_file", file.string());
  services::InstallBackendFromSettings();
  platform::IRemoteConfig& remote = platform::Services::RemoteConfig();

  // Before the fetch the cache answers, after the activation the file.
  for (int round = 0; round < 2; ++round) {
    FirebaseServiceController::GetItemsData("item_config");
    FirebaseServiceController::GetRestaurantData("res_config_1");
    FirebaseServiceController::GetLevelData("level_1_1");
    FirebaseServiceController::GetEventLevelData("level_51_1");
    FirebaseServiceController::GetEventRestaurantData("res_config_51");
    FirebaseServiceController::GetIAPPacksData();
    FirebaseServiceController::GetAchivement();
    FirebaseServiceController::GetPlayerClassifyData();
    FirebaseServiceController::GetNewUpdateData();
    FirebaseServiceController::GetShopRewardRubyData();
    FirebaseServiceController::GetEarthData();
    FirebaseServiceController::GetVersionApp();
    FirebaseServiceController::GetExtraJobData();
    FirebaseServiceController::GetDeviceId();
    FirebaseServiceController::GetDailyRewardData();
    FirebaseServiceController::GetAdsRewardData();
    FirebaseServiceController::GetABtestingIndex();
    FirebaseServiceController::GetABTestShop();
    FirebaseServiceController::GetRateConfig();
    if (round == 1) break;

    int fetched = 0, activated = 0;
    remote.SetDefaults({});
    remote.FetchAsync([&](const platform::IRemoteConfig::FetchOutcome&) { ++fetched; });
    Settle(remote);
    remote.ActivateAsync([&](bool) { ++activated; });
    Settle(remote);
    fuzz::Require(fetched == 1 && activated == 1, "the fetch and the activation each end once");
  }
  platform::Services::Reset();
  fuzz::EndInput();
  return 0;
}
