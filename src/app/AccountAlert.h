// The choice between the local and the cloud record after a sign-in, when
// neither is ahead. Continue stays off until a toggle has been touched; toggle
// 1 is the cloud record's. The back key leaves it alone: the sign-in waits
// for the answer.
#pragma once
#include <vector>

#include "data/GameData.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "ui/UIView.h"

class AccountAlert : public UIView {
 public:
  engine::Ref<engine::Text> localGold, localRuby, remoteGold, remoteRuby, remoteTitle;
  std::vector<engine::Ref<engine::Toggle>> toogles;
  engine::Ref<engine::Button> continueBtn;
  TV_BEHAVIOUR(AccountAlert, UIView, localGold, localRuby, remoteGold, remoteRuby, remoteTitle, toogles, continueBtn)

  // Shows a new alert from the template; null when there is none.
  static AccountAlert* Spawn(const engine::Ref<engine::Object>& alertTemplate, const GameData& localData,
                             const GameData& remoteData);
  static constexpr float HideDelay = 0.2f;

  void Init(const GameData& localData, const GameData& remoteData);
  void Start() override;

  void OnClickToggle(bool state);
  void OnClickContinue();
  void OnClickClose();

 private:
  void SetContinueEnabled(bool enabled);
  bool touched_ = false;
};
