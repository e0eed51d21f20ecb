/*
 * Start runs Show once: after a wait it picks one of the controller's available elements of type
 * "1", then either hides the holder or sets the sprite, reports act 1 and shows it. A tap opens
 * the link and raises a flag, which OnApplicationPause turns into the act 2 report on return. The
 * picked element stays in adsData, which links the picture, the tap and both reports.
 */
#include "services/VyxAdsIcon.h"

#include <cstdlib>

#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/view/RuntimeSprites.h"
#include "services/VyxAdsController.h"

TV_REGISTER_BEHAVIOUR(VyxAdsIcon);
TV_REGISTER_METHOD(VyxAdsIcon, OnClickAds);

void VyxAdsIcon::Start() { StartCoroutine(Show()); }

void VyxAdsIcon::ShowHolder(bool shown) {
  if (!adsImage) return;
  // An image without a parent is switched itself.
  engine::Object* holder = adsImage->gameObject()->parent();
  (holder ? holder : adsImage->gameObject())->SetActive(shown);
}

std::string VyxAdsIcon::SpriteName(const AdsElement& element) {
  return "vyx_" + element.GetAdsPath().filename().string();
}

engine::Routine VyxAdsIcon::Show() {
  // Longer than the controller's own start delay of 1 second, so when both start together its
  // cached list is normally loaded by now.
  co_await engine::WaitForSeconds(kStartDelay);
  const VyxAdsController* controller = VyxAdsController::Instance();
  const std::vector<AdsElement> icons = controller ? controller->GetAdsElementWithType("1") : std::vector<AdsElement>{};
  if (icons.empty()) {
    ShowHolder(false);
    co_return;
  }
  // The upper end is exclusive: three icons give an index of 0, 1 or 2.
  adsData = icons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))];
  DataController* hub = DataController::Instance();
  if (!hub || hub->GetLevelState(1, 7) <= 0 || !adsData.IsAdsAvaiable()) {
    ShowHolder(false);
    co_return;
  }
  // The downloaded picture stands in for the icon's sprite; one that no longer
  // decodes is not shown.
  if (!engine::RegisterSpriteFile(SpriteName(adsData), adsData.GetAdsPath())) {
    ShowHolder(false);
    co_return;
  }
  if (adsImage) adsImage->sprite = SpriteName(adsData);
  if (VyxAdsController* reporter = VyxAdsController::Instance())
    reporter->UpdateAdsCampaign(adsData.id, 1, std::atoi(adsData.type.c_str()));
  ShowHolder(true);
}

void VyxAdsIcon::OnClickAds() {
  if (!VyxAdsController::IsWebAddress(adsData.targetUrl)) {
    engine::Log::Warning("VyxAdsIcon: the campaign's link \"" + adsData.targetUrl +
                         "\" is not a web address; not opened");
    return;
  }
  shouldUpdateAdsStatus = true;
  engine::Application::OpenURL(adsData.targetUrl);
}

void VyxAdsIcon::OnApplicationPause(bool paused) {
  // Leaving the game keeps the flag; the return uses it up, so later pauses do not report the same
  // tap again.
  if (paused || !shouldUpdateAdsStatus) return;
  shouldUpdateAdsStatus = false;
  if (VyxAdsController* reporter = VyxAdsController::Instance())
    reporter->UpdateAdsCampaign(adsData.id, 2, std::atoi(adsData.type.c_str()));
}
