// One zone of the globe: its restaurant buttons and their colouring by
// unlock, the zone's key banner, its switch-zone button and the ice-cream
// truck that parks on it.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "menu/RestaurantButton.h"

class RestaurantCollection : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> keyBanner;  // its parent is what moves and shows
  engine::Ref<engine::SkeletonGraphic> iceCreamCar;
  engine::Ref<engine::SkeletonGraphic> icecreamHuman;
  engine::Ref<engine::Object> iceCreamNoti;
  engine::Ref<engine::Object> switchZone;
  engine::Ref<engine::Object> zoneTutorialTemplate;
  engine::Ref<engine::Object> zoneIntroductionTemplate;
  std::vector<engine::Ref<RestaurantButton>> restaurantButtons;
  std::vector<std::string> resUIMats;
  int zoneID = 0;
  TV_BEHAVIOUR(RestaurantCollection, engine::Behaviour, keyBanner, iceCreamCar, icecreamHuman, iceCreamNoti, switchZone,
               zoneTutorialTemplate, zoneIntroductionTemplate, restaurantButtons, resUIMats, zoneID)

  // "Zone_Unlock" has reached this zone; the truck shows only on open zones.
  bool isUnlock = false;
  int index = 0;
  engine::TweenHandle seq;
  bool checkScroll = false;

  void Awake() override;
  void Start() override;

  void InitiateResBtns();
  // The button of restaurant `resIndex`; for 4 the switch-zone button stands
  // in when the zone has no such button; otherwise null.
  engine::Object* GetRestaurantById(int resIndex) const;
  // The number of the last button; 0 without buttons.
  int LastId() const;
  void OnClickSwitchZone();
  void OnClickIceCreamCar();
  void PlayZoneIntroduction();
  void ShowSwitchZoneTutorial();

  static constexpr float kLockedGrey = 0.4339623f;

 private:
  engine::Routine ZoneIntroduction();
};
