// The zone panels of the switch-zone button: not enough keys, the next zone
// to go to, and the zone still under construction. The zone offered is kept
// in the preference "switch_zone_index".
#pragma once
#include "ui/UIView.h"

class ZoneUnlockPanelController : public UIView {
 public:
  TV_BEHAVIOUR(ZoneUnlockPanelController, UIView)

  static constexpr const char* kSwitchZoneIndex = "switch_zone_index";

  void Start() override;
  void Init(int zoneindex);
  void OnClickGo();
  void OnClickFind();
  void OnHide() override;
};
