// The gift-code panel: the player types a code, the tracking server answers
// with the goods to grant or a message that says why not. Five refusals in
// one panel close it when the last one is dismissed.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "services/GiftCodeRespone.h"
#include "ui/UIView.h"

class GiftCodePanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.4f;
  static constexpr int MaxFailures = 5;

  int checkCount = 0;
  engine::Ref<engine::InputField> giftCodeIf;
  engine::Ref<engine::Text> logTxt;
  engine::Ref<engine::Object> failLayer;
  engine::Ref<engine::Object> processingLayer;
  engine::Ref<engine::Object> closeBtn;
  TV_BEHAVIOUR(GiftCodePanelController, UIView, checkCount, giftCodeIf, logTxt, failLayer, processingLayer, closeBtn)

  void Start() override;
  void OnClickClaim();
  void OnCheckSuccess(const GiftPack& gift);
  void OnCheckFail(const std::string& message);
  void OnClickCloseFailLayer();
  void OnHide() override;

  // A check is on its way to the server.
  bool isChecking() const { return checking_; }

  // The goods of an accepted code: by the scene's reward popup, else straight
  // into the record with a save. Negative amounts count as 0 (logged).
  static void GrantGift(const GiftPack& gift);

 private:
  bool checking_ = false;
};
