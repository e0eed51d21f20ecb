// The store-update popup the main menu opens when the store has a newer
// version. An obligatory update has no close button.
#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

class UpdateVersionPanel : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Button> buttonX;
  TV_BEHAVIOUR(UpdateVersionPanel, UIView, popUpClip, buttonX)

  void Init(bool canDisable);
  // Opens the game's page in the store (the setting "store_url"); the popup stays open.
  void OnClickNewVersion();
  void OnHide() override;
};
