// The menu's side drawer: a button slides a column of menu buttons in and
// out (two layouts by progress), with notification dots and the settings
// button. The main menu closes it on the next touch-down.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "features/SettingPanelController.h"

class SandwichPanelController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> sandwichNoti;
  engine::Ref<engine::Object> settingNoti;
  engine::Ref<SettingPanelController> settingPanel;
  engine::Ref<engine::Object> cameraCanvas;
  TV_BEHAVIOUR(SandwichPanelController, engine::Behaviour, sandwichNoti, settingNoti, settingPanel, cameraCanvas)

  static constexpr float DrawerTapGap = 0.15f;
  static constexpr float SettingTapGap = 0.5f;

  engine::Ref<engine::Animator> anim;
  float clickTimeStamp = -1;
  bool isSandwichOpen = false;

  void Start() override;
  void OnHideAchivementNotification(bool active);
  void OnClickSandwichBtn();
  void OnClickSettingBtn();
};
