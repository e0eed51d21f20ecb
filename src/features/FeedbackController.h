// The feedback form the rate-us popup opens below five stars: its button
// composes a feedback mail to the support address.
#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/UIView.h"

class FeedbackController : public UIView {
 public:
  static constexpr const char* SUBJECT = "Tolvenari%20Feedback_id_";
  static constexpr const char* BODY = "Your%20feedback%20here:";

  std::string popUpClip;
  TV_BEHAVIOUR(FeedbackController, UIView, popUpClip)

  void Start() override;
  void OnClickSendEmail();
  void OnHide() override;
  // A copy of this form under parent.
  void Spawn(engine::Object* parent);
};
