// The subscribe button of the main menu and the subscription panel it opens:
// a consent toggle, the link to the subscription page (only while the toggle
// is on) and the privacy policy. The button hides when a subscription gift
// arrives; its visibility at menu start is the scene's.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

class SubscribeController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> subscribeBtn;
  engine::Ref<engine::Object> subcribePanel;  // template
  TV_BEHAVIOUR(SubscribeController, engine::Behaviour, subscribeBtn, subcribePanel)

  void SetSubscribeBtnActive(bool status);
  // Opens the subscription panel under the menu's camera canvas.
  void OnClickSubscribe();
};

class SubcribePanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.4f;

  bool isConfirm = false;
  std::string subUrl;     // empty: the setting "subscribe_url"
  std::string policyUrl;  // empty: the setting "policy_url"
  engine::Ref<engine::Button> openLinkBtn;
  TV_BEHAVIOUR(SubcribePanelController, UIView, isConfirm, subUrl, policyUrl, openLinkBtn)

  void Start() override;
  void OnClickConfirm(bool state);
  void OnClickSubcribeLink();
  void OnClickPolicy();
  void OnHide() override;
};
