// The advertisement settings of one payer class: its rewarded-video placements
// with their quotas and cool-downs, and its interstitial conditions. The
// player-class record holds one of each per class; the advertisement pacing
// reads the current class's, and keeps its counts per placement.
#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"

struct AdsSetting {
  std::string adsName = "default";
  int adsQuota = 1;
  int adsCooldown = 1800;
  TV_FIELDS(AdsSetting, adsName, adsQuota, adsCooldown)
};

struct AdsSettings {
  std::vector<AdsSetting> adsSettings;
  TV_FIELDS(AdsSettings, adsSettings)
};

struct AdsFullCondition {
  // No interstitial while the chapter is at most Chap and the level id below Level.
  int Chap = 0;
  int Level = 0;
  // Chances skipped before one is used; PauseCount -1: never on the pause screen.
  int PauseCount = 0;
  int FailCount = 0;
  int WinCount = 0;
  // Seconds of game time after the previous interstitial.
  int TimeCheck = 0;
  TV_FIELDS(AdsFullCondition, Chap, Level, PauseCount, FailCount, WinCount, TimeCheck)
};

// The videos counted for one placement in the current period; the file
// "ads_data.dat" holds one per placement of the player's class.
struct AdsData {
  std::string adsName;
  int adsCount = 0;
  // Local time of the last counted video, seconds since 2000-01-01; 0 when none.
  double adsTimeStamp = 0;
  TV_FIELDS(AdsData, adsName, adsCount, adsTimeStamp)
};

struct AdsDataCollection {
  std::vector<AdsData> adsCollection;
  TV_FIELDS(AdsDataCollection, adsCollection)
};
