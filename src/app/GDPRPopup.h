// The consent popup, offered on devices whose time zone is 0 to 3 hours east
// of UTC. The answer is kept in the preference "gdpr" (1 given or not needed,
// 0 refused) and handed to the advertisement service.
#pragma once
#include <string>

#include "engine/Behaviour.h"

class GDPRPopup : public engine::Behaviour {
 public:
  std::string GDPR;
  std::string privacy;  // the privacy page; empty: the setting "privacy_url"
  TV_BEHAVIOUR(GDPRPopup, engine::Behaviour, GDPR, privacy)

  static constexpr const char* Key = "gdpr";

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
  bool answered_ = false;
};
