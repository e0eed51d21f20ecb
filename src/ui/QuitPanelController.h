// The main menu's "leave the application?" panel, opened by the back key when
// no other panel is open. Closing it lets the game run again.
#pragma once
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "ui/UIView.h"

class QuitPanelController : public UIView {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> backdround;
  TV_BEHAVIOUR(QuitPanelController, UIView, anim, backdround)

  static constexpr float HideDelay = 0.2f;

  QuitPanelController() { CloseInRealTime(); }

  void OnShow() override;
  void OnHide() override;
  void OnClickQuit();
  // OnShow, for the scene's back-key action.
  void Open() { OnShow(); }
};
