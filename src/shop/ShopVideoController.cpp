#include "shop/ShopVideoController.h"

#include "data/DataController.h"
#include "services/AdsController.h"
#include "services/VideoRewardCooldown.h"

TV_REGISTER_BEHAVIOUR(ShopVideoController);

void ShopVideoController::ResetTime() {
  const AdsController* ads = AdsController::Instance();
  RestartVideoRewardCooldown(ads ? ads->GetAdsSettingByName(adsName).adsCooldown : AdsSetting{}.adsCooldown);
  if (DataController* hub = DataController::Instance()) hub->SaveData(true);
}
