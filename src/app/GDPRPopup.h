// The consent popup, offered on devices whose time zone is 0 to 3 hours east
// of UTC. The answer is kept in the preference "gdpr" (1 given or not needed,
// 0 refused) and handed to the advertisement service. The back key leaves it
// alone: only an answer closes it.
#pragma once
#include <string>

#include "ui/UIView.h"

class GDPRPopup : public UIView {
 public:
  std::string GDPR;
  std::string privacy;  // the privacy page; empty: the setting "privacy_url"
  TV_BEHAVIOUR(GDPRPopup, UIView, GDPR, privacy)

  static constexpr const char* Key = "gdpr";
  static constexpr float HideDelay = 0.5f;

  static bool CanDisplayGDPRPopup();
  static bool IsUserAllowAdsConsent();
  // The local time zone's offset from UTC now, in minutes.
  static int UtcOffsetMinutes();
  // Passes a stored answer on to the advertisement service.
  static void HandConsentToAds(int gdpr);

  void Start() override;
  void OnclickPrivacy();
  void OnClickAgree();
  void OnClickDeny();

 private:
  void Answer(int value);
};
