#include "shop/DailyOfferController.h"

#include <algorithm>
#include <cstdio>

#include "data/DataController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "features/EnergyController.h"
#include "menu/CallRecord.h"
#include "menu/MainMenuController.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "shop/PackGrant.h"
#include "shop/PurchaseController.h"

TV_REGISTER_BEHAVIOUR(DailyOfferController);
TV_REGISTER_METHOD(DailyOfferController, OnClickShowPanel);
TV_REGISTER_BEHAVIOUR(DailyOfferPanelController);
TV_REGISTER_METHOD(DailyOfferPanelController, OnClickAds);
TV_REGISTER_METHOD(DailyOfferPanelController, OnHide);
TV_REGISTER_BEHAVIOUR(DailyOfferItemController);
TV_REGISTER_METHOD(DailyOfferItemController, OnClickPurchase);

using engine::Prefs;

namespace {

constexpr const char* kDayKey = "day_of_year";
constexpr const char* kWatchedKey = "watched_daily_ads";
constexpr const char* kTotalWatchedKey = "total_watched_ads";

int Today() { return engine::Clock::Get().Now().DayOfYear(); }

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// ---- the menu button ----

bool DailyOfferController::IsUsedUp() {
  return Prefs::GetInt(kWatchedKey, 0) != 0 && Prefs::GetInt(DailyOfferItemController::BoughtKey(0), 0) != 0 &&
         Prefs::GetInt(DailyOfferItemController::BoughtKey(1), 0) != 0;
}

bool DailyOfferController::CanDisplayDailyOffer() {
  callrecord::Note("DailyOfferController.CanDisplayDailyOffer");
  const bool available = !IsUsedUp() || Prefs::GetInt(kDayKey, 0) != Today();
  DataController* hub = DataController::Instance();
  const int weekday = engine::Clock::Get().Now().DayOfWeek();
  const bool open = hub && hub->GetLevelState(1, 7) > 0 && weekday != 0 && weekday != 6;
  const bool shown = available && open;
  if (auto* offer = engine::Object::FindObjectOfType<DailyOfferController>(true))
    if (offer->dailyOfferBtn) offer->dailyOfferBtn->SetActive(shown);
  return shown;
}

void DailyOfferController::Start() {
  if (!CanDisplayDailyOffer()) return;
  const engine::DateTime now = engine::Clock::Get().Now();
  duration = now.Date().AddDays(1).TotalSecondsSince(now);
  StartCoroutine(Countdown());
}

engine::Routine DailyOfferController::Countdown() {
  for (;;) {
    if (duration > 0) duration -= 1;
    // Midnight itself starts the next day's count.
    if (duration <= 0) duration = DaySeconds;
    ShowCountdown();
    co_await engine::WaitForSecondsRealtime(1);
  }
}

void DailyOfferController::ShowCountdown() {
  if (!coundownTime) return;
  const long long seconds = static_cast<long long>(duration);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  coundownTime->text = text;
}

void DailyOfferController::OnClickShowPanel() {
  if (!dailyOfferPanel) {
    engine::Log::Warning("Daily offer: no panel template");
    return;
  }
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  engine::Object* parent = menu && menu->cameraCanvas ? menu->cameraCanvas.get() : gameObject()->parent();
  engine::Object::Instantiate(dailyOfferPanel.get(), parent)->SetActive(true);
  if (menu) menu->setIndexTab(5);
}

// ---- the panel ----

int DailyOfferPanelController::FirstTemplate(int rank) {
  if (rank <= 0) return 0;
  if (rank >= 5) return 3;
  return rank - 1;
}

void DailyOfferPanelController::Start() {
  SetupDailyOffer();
  AdsController* ads = AdsController::Instance();
  Show(adsBlur, Prefs::GetInt(kWatchedKey, 0) != 0 || !ads || !ads->IsRewardVideoAdsReady());
  OpenPanel(gameObject());
  ShowDailyOffer();
}

void DailyOfferPanelController::SetupDailyOffer() {
  MainMenuController::isFirstOpenDailyOffer = false;
  if (Prefs::GetInt(kDayKey, 0) == Today()) return;
  Prefs::SetInt(kDayKey, Today());
  Prefs::SetInt(DailyOfferItemController::BoughtKey(0), 0);
  Prefs::SetInt(DailyOfferItemController::BoughtKey(1), 0);
  Prefs::SetInt(kWatchedKey, 0);
}

void DailyOfferPanelController::ShowDailyOffer() {
  DataController* hub = DataController::Instance();
  int rank = hub ? hub->Rank() : 0;
  if (rank < 0 || rank > 5) {
    engine::Log::Warning("Daily offer: spend rank " + std::to_string(rank) + " is outside 0 to 5; clamped");
    rank = std::clamp(rank, 0, 5);
  }
  const int first = FirstTemplate(rank);
  for (int position = 0; position < 2; ++position) {
    const size_t index = static_cast<size_t>(first + position);
    if (index >= itemTemplates.size() || !itemTemplates[index]) {
      engine::Log::Warning("Daily offer: no item template " + std::to_string(index));
      continue;
    }
    engine::Object* item = engine::Object::Instantiate(itemTemplates[index].get(), ItemPanel.get());
    item->SetName("Item" + std::to_string(position));
    item->SetActive(true);
    if (auto* controller = item->GetComponent<DailyOfferItemController>()) controller->Init(position);
  }
}

void DailyOfferPanelController::OnClickAds() {
  if (Prefs::GetInt(kWatchedKey, 0) != 0 || (adsBlur && adsBlur->activeSelf())) return;
  if (AdsController* ads = AdsController::Instance())
    ads->ShowVideoRewardTo(this, &DailyOfferPanelController::OnEarnReward, &DailyOfferPanelController::OnClosedAds);
}

void DailyOfferPanelController::OnEarnReward() {
  Show(adsBlur, true);
  isWatched = true;
  DataController* hub = DataController::Instance();
  if (!hub) return;
  hub->SetRuby(hub->Ruby() + VideoRubies);
  hub->SetGold(hub->Gold() + VideoGold);
  hub->AddUnlimitedEnergy(VideoMinutes);
  if (APIController* api = APIController::Instance()) {
    api->LogEventEarnRuby(VideoRubies, "reward");
    api->LogEventEarnGold(VideoGold, "reward");
  }
  Prefs::SetInt(kTotalWatchedKey, Prefs::GetInt(kTotalWatchedKey, 0) + 1);
  Prefs::SetInt(kWatchedKey, 1);
  hub->AddIapDaily(0);
}

void DailyOfferPanelController::OnClosedAds() {
  if (!isWatched) return;
  const engine::Vec3 from = rewardTab ? rewardTab->position() : gameObject()->position();
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) {
    menu->IncreaseGem(from, VideoRubies);
    menu->IncreaseCoin(from, VideoGold);
  }
  if (auto* energy = engine::Object::FindObjectOfType<EnergyController>())
    energy->PlayUnlimitedEnergyEffect(rewardTab.get());
  isWatched = false;
}

void DailyOfferPanelController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  DailyOfferController::CanDisplayDailyOffer();
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->DislayDailyReward();
}

// ---- an item ----

std::string DailyOfferItemController::BoughtKey(int position) { return "DailyOffer" + std::to_string(position); }

void DailyOfferItemController::Init(int indexPack) {
  if (iconPack && indexPack >= 0 && indexPack < static_cast<int>(iconPackSprites.size()))
    iconPack->sprite = iconPackSprites[indexPack];
  Show(ribbon, indexPack == 1);
  rankValue = indexPack;
  Show(blur, Prefs::GetInt(BoughtKey(indexPack), 0) == 1);
}

PackContents DailyOfferItemController::Contents() const {
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.goldAmount = goldAmount;
  contents.unlimitedEnergyTime = unlimitedEnergyTime;
  contents.boughtMark = BoughtKey(rankValue);
  return contents;
}

void DailyOfferItemController::OnClickPurchase() {
  if (Prefs::GetInt(BoughtKey(rankValue), 0) == 1) return;
  PurchaseController::Buy(this, productId, Contents(), [this] { OnClickBuyDailyOffer(); });
}

void DailyOfferItemController::OnClickBuyDailyOffer() {
  const engine::Vec3 from = iconPack ? iconPack->gameObject()->position() : gameObject()->position();
  GrantRow row;
  row.gemsFrom = from;
  row.coinsFrom = from;
  row.energyEffect = true;
  row.earnRuby = true;
  row.earnGold = true;
  row.dailyTotal = packValue;
  row.save = false;  // the day's purchase total saves the record with its post
  GrantPack(row, Contents());
  Show(blur, true);
  if (auto* panel = gameObject()->GetComponentInParent<DailyOfferPanelController>()) panel->OnHide();
}
