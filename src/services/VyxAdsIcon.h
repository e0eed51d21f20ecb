// A house promotion icon on a screen: once level 1-7 is won it shows one
// cached campaign icon picked at random, reports it as shown, opens the
// campaign's link when tapped and reports the tap once the player comes back.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "services/AdsCampaign.h"

class VyxAdsIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> adsImage;  // its parent object is the icon's holder
  TV_BEHAVIOUR(VyxAdsIcon, engine::Behaviour, adsImage)

  static constexpr double kStartDelay = 1.5;

  AdsElement adsData;
  bool shouldUpdateAdsStatus = false;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnClickAds();

  // The sprite name an icon's picture is shown under.
  static std::string SpriteName(const AdsElement& element);

 private:
  engine::Routine Show();
  void ShowHolder(bool shown);
};
