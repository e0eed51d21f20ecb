/*
 * Decides from the clock's UTC offset and the stored answer whether consent has to be asked for,
 * and carries the answer to the ads. The checks are static, so a caller can run them before any
 * popup exists. Both answer buttons end in one method that closes the panel, stores the value and
 * passes it on; once a value is stored the popup is no longer offered.
 */
#include "app/GDPRPopup.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "services/AdsController.h"
#include "services/MaxAdsController.h"

TV_REGISTER_BEHAVIOUR(GDPRPopup);
TV_REGISTER_METHOD(GDPRPopup, OnclickPrivacy);
TV_REGISTER_METHOD(GDPRPopup, OnClickAgree);
TV_REGISTER_METHOD(GDPRPopup, OnClickDeny);

int GDPRPopup::UtcOffsetMinutes() {
  engine::IClock& clock = engine::Clock::Get();
  const int64_t delta = clock.Now().ticks - clock.UtcNow().ticks;
  // Rounded to whole minutes: the two reads are not taken at the same instant.
  const int64_t perMinute = engine::DateTime::TicksPerMinute;
  // Integer division cuts toward zero, so half a minute is added in the direction of the sign:
  // 59.99 minutes gives 60 and -299.99 gives -300.
  return static_cast<int>((delta + (delta >= 0 ? perMinute / 2 : -perMinute / 2)) / perMinute);
}

bool GDPRPopup::CanDisplayGDPRPopup() {
  if (engine::Prefs::HasKey(Key)) return false;
  const int offset = UtcOffsetMinutes();
  return offset >= 0 && offset <= 180;
}

bool GDPRPopup::IsUserAllowAdsConsent() {
  if (engine::Prefs::GetInt(Key, -1) == 1) return true;
  const int offset = UtcOffsetMinutes();
  return offset > 180 || offset < 0;
}

void GDPRPopup::HandConsentToAds(int gdpr) {
  // Callers read the preference with -1 for "no answer", which stops here instead of counting as a
  // refusal.
  if (gdpr != 0 && gdpr != 1) return;
  MaxAdsController::SetConsent(gdpr == 1);
}

void GDPRPopup::Start() { OpenPanel(gameObject(), {}, BackKey::Ignores); }

void GDPRPopup::OnclickPrivacy() {
  const std::string url = privacy.empty() ? engine::Settings::GetString("privacy_url") : privacy;
  if (url.empty()) engine::Log::Warning("GDPRPopup: no privacy page set (setting \"privacy_url\")");
  else engine::Application::OpenURL(url);
}

void GDPRPopup::OnClickAgree() { Answer(1); }
void GDPRPopup::OnClickDeny() { Answer(0); }

void GDPRPopup::Answer(int value) {
  if (!FirstPress()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  engine::Prefs::SetInt(Key, value);
  HandConsentToAds(value);
}
