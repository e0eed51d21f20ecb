// The small configuration records read at start-up: the tester list, the store
// versions, the update prompt, the shop's free-coin offer, the globe's settings
// and the reward ladders. Read once, never changed, never saved.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Fields.h"

struct DeviceIdData {
  std::vector<std::string> deviceId;
  TV_FIELDS(DeviceIdData, deviceId)

  // Exact, case-sensitive match of an account user id or a device id. Logged
  // the first time an id is asked about and when its answer changes: the
  // menus ask every frame.
  bool CheckDeviceId(const std::string& id) const;

  // The last answer per id, for the log only; public so that the record stays
  // an aggregate, and not a field.
  mutable std::vector<std::pair<std::string, bool>> answers_ = {};
};

struct VersionApp {
  std::string androidVersion;
  std::string iosVersion;
  TV_FIELDS(VersionApp, androidVersion, iosVersion)
};

struct NewUpdateData {
  bool show = true;
  bool obligatory = true;
  TV_FIELDS(NewUpdateData, show, obligatory)
};

struct ShopRewardRubyData {
  bool isActive = true;
  int time = 0;
  TV_FIELDS(ShopRewardRubyData, isActive, time)
};

struct EarthData {
  float rotationSpeed = 0.4f;
  float returnSpeed = 30;
  float distance = 900;
  TV_FIELDS(EarthData, rotationSpeed, returnSpeed, distance)
};

struct BraskoReward {
  int ItemID = 0;
  int Quantity = 0;
  TV_FIELDS(BraskoReward, ItemID, Quantity)
};

// The daily video-reward ladder ("ads_reward_data"): pages of five rewards.
struct AdsRewards {
  std::vector<BraskoReward> AdsReward;
  TV_FIELDS(AdsRewards, AdsReward)
};
