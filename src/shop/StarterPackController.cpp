#include "shop/StarterPackController.h"

#include "app/AudioController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "features/EnergyController.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "shop/OfferCountdown.h"
#include "shop/Packs.h"
#include "shop/PurchaseController.h"

TV_REGISTER_BEHAVIOUR(StarterPackController);
TV_REGISTER_BEHAVIOUR(StarterPackPanelController);
TV_REGISTER_METHOD(StarterPackController, OnClickOpenPanel);
TV_REGISTER_METHOD(StarterPackController, ShowIcon);
TV_REGISTER_METHOD(StarterPackPanelController, OnHide);
TV_REGISTER_METHOD(StarterPackPanelController, OnClickPurchase);

namespace {

constexpr int kItemsEach = 2;
constexpr int kUnlimitedMinutes = 30;
const engine::Vec3 kPropTarget{950, -180, 0};

float T0() { return engine::Prefs::GetFloat(StarterPackController::STARTER_PACK_HASH, 0); }

float Paid() {
  const DataController* hub = DataController::Instance();
  return hub ? hub->UserIapValue() : 0;
}

void LogStarterEvent(const char* param) {
  platform::Services::Analytics().LogEvent("starter_pack", {{param, int64_t{1}}});
}

StarterPackController* Controller() { return engine::Object::FindObjectOfType<StarterPackController>(); }

}  // namespace

StarterPackController::Spans StarterPackController::ReadSpans() {
  const Packs catalogue = IAPPackHelper::CurrentPacks();
  return {catalogue.GetPackLifeTime(PACK_80), catalogue.GetPackLifeTime(PACK_90),
          catalogue.GetPackLifeTime(PACK_APPRECIATION), catalogue.GetPackLifeTime(PACK_WINDOW)};
}

double StarterPackController::Since() const { return offers::Now() - static_cast<double>(T0()); }

bool StarterPackController::CanDisplayPack() const { return CanDisplayPack(ReadSpans()); }
bool StarterPackController::ShouldOffer90PercentSale() const { return ShouldOffer90PercentSale(ReadSpans()); }
bool StarterPackController::CanShowAppreciationPack() const { return CanShowAppreciationPack(ReadSpans()); }

bool StarterPackController::CanDisplayPack(const Spans& spans) const {
  DataController* hub = DataController::Instance();
  if (!hub) return false;
  const double d = Since();
  if (hub->UserIapValue() != 0 && d >= PayerSeconds) return false;
  if (hub->GetLevelState(1, 6) < 1) return false;
  const float window = spans.lw + spans.l90;
  return d < static_cast<double>(window) && engine::Prefs::GetInt(HAS_BOUGHT, 0) == 0;
}

bool StarterPackController::ShouldOffer90PercentSale(const Spans& spans) const {
  return T0() != 0 && Since() > static_cast<double>(spans.l80) && Paid() < 0.1f;
}

bool StarterPackController::CanShowAppreciationPack(const Spans& spans) const {
  const float span = spans.l80 + spans.l90;
  return T0() != 0 && Since() > static_cast<double>(span) && Paid() < 0.1f;
}

void StarterPackController::CalculateTimeAndDisplay() {
  packTimeStamp = T0();
  const Spans spans = ReadSpans();
  if (!CanDisplayPack(spans)) {
    if (starterPackBtn) starterPackBtn->SetActive(false);
    return;
  }
  const char* tag = "90%\noff";
  if (CanShowAppreciationPack(spans)) {
    packLifeTime = spans.la + spans.l80 + spans.l90;
  } else if (ShouldOffer90PercentSale(spans)) {
    packLifeTime = spans.l80 + spans.l90;
  } else {
    packLifeTime = spans.l80;
    tag = "80%\noff";
  }
  if (saleTag) saleTag->text = tag;
  const float end = packTimeStamp + packLifeTime;
  if (starterPackBtn) starterPackBtn->SetActive(static_cast<double>(end) - offers::Now() > 0);
}

void StarterPackController::Start() { CalculateTimeAndDisplay(); }

void StarterPackController::Update() {
  if (engine::Time::time() <= 1) return;
  if (!starterPackBtn || !starterPackBtn->activeInHierarchy() || !starterPackCountdown ||
      !starterPackCountdown->gameObject()->activeInHierarchy())
    return;
  const float end = packTimeStamp + packLifeTime;
  const double remaining = static_cast<double>(end) - offers::Now();
  if (remaining > 0) starterPackCountdown->text = offers::ColonCountdown(remaining);
}

void StarterPackController::OnClickOpenPanel() {
  const float now = static_cast<float>(engine::Time::time());
  if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.5f) return;
  clickTimeStamp = now;
  OpenPackPanel();
}

void StarterPackController::Open(int panel) {
  if (panel < static_cast<int>(starterPackPanels.size()) && starterPackPanels[panel]) {
    engine::Object* copy = engine::Object::Instantiate(starterPackPanels[panel].get(), cameraCanvas.get());
    copy->SetActive(true);
    engine::Log::Info("Starter pack: opening " + copy->Path());
  } else {
    engine::Log::Error("Starter pack: no panel template " + std::to_string(panel));
  }
  engine::Prefs::SetFloat(STARTER_PACK_OPEN_TIMESTAMP, static_cast<float>(offers::Now()));
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  offers::MarkPopupOpen();
}

void StarterPackController::OpenPackPanel() {
  LogStarterEvent("open");
  Open(ShouldOffer90PercentSale() ? 1 : 0);
}

void StarterPackController::OpenStarterPackSale90() { Open(1); }
void StarterPackController::OpenAppreciationPack() { Open(2); }

bool StarterPackController::HasDisplayedPackToday() const {
  const auto day = [](double stamp) { return DataController::ConvertFromUnixTime(stamp).DayOfYear(); };
  return day(offers::Now()) == day(engine::Prefs::GetFloat(STARTER_PACK_OPEN_TIMESTAMP, 0));
}

void StarterPackController::OnClickBuyPack() {
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("Starter pack: no data hub; nothing granted");
    return;
  }
  engine::Prefs::SetInt(HAS_BOUGHT, 1);
  EnergyController* energy = engine::Object::FindObjectOfType<EnergyController>();
  if (energy) energy->StopAllCoroutines();
  hub->AddUnlimitedEnergy(kUnlimitedMinutes);
  if (energy) energy->PlayUnlimitedEnergyEffect(nullptr);
  if (starterPackBtn) starterPackBtn->SetActive(false);
  hub->SetRuby(hub->Ruby() + rubyAmount);
  const std::vector<int> items = hub->GetAllItemIds();
  for (int id : items) hub->AddItem(id, kItemsEach);
  hub->SaveData(true);
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->IncreaseGem({0, 0, 0}, rubyAmount);
  offers::PropFlight flight{3 * static_cast<int>(items.size()), 30, 0.3f, 0.4f, 0.01f};
  offers::FlyProps(itemProp.get(), gameObject()->parent(), transform()->WorldPosition(), flight, kPropTarget);
  if (APIController* api = APIController::Instance()) api->LogEventEarnRuby(rubyAmount, "buy_IAP");
  LogStarterEvent("buy_sucess");
}

// ---- the panel ----

double StarterPackPanelController::Remaining() const {
  const float end = packTimeStamp + packLifeTime;
  return static_cast<double>(end) - offers::Now();
}

void StarterPackPanelController::Start() {
  using C = StarterPackController;
  const C::Spans spans = C::ReadSpans();
  if (packId == C::PACK_90) packLifeTime = spans.l90 + spans.l80;
  else if (packId == C::PACK_APPRECIATION) packLifeTime = spans.la + spans.l80 + spans.l90;
  else packLifeTime = IAPPackHelper::GetPackLifeTime(packId);
  packTimeStamp = T0();
  OpenPanel(gameObject());
  if (countDownText) countDownText->gameObject()->SetActive(Remaining() > 0);
}

void StarterPackPanelController::Update() {
  const double now = engine::Time::time();
  if (now - timeStamp <= 1) return;
  timeStamp = static_cast<float>(now);
  const double remaining = Remaining();
  if (remaining > 0 && countDownText) countDownText->text = offers::ColonCountdown(remaining);
}

void StarterPackPanelController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  const LevelDataController* levels = LevelDataController::Instance();
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
      menu && levels && levels->lastestPassedLevel())
    menu->DisplayMenuPanel();
  if (StarterPackController* controller = Controller()) controller->CalculateTimeAndDisplay();
}

PackContents StarterPackPanelController::Kept() const {
  PackContents kept;
  kept.rubyAmount = 200;
  if (StarterPackController* controller = Controller()) kept.rubyAmount = controller->rubyAmount;
  kept.unlimitedEnergyTime = kUnlimitedMinutes;
  if (const DataController* hub = DataController::Instance())
    for (int id : hub->GetAllItemIds()) {
      kept.itemIds.push_back(id);
      kept.itemAmounts.push_back(kItemsEach);
    }
  kept.boughtMark = StarterPackController::HAS_BOUGHT;
  return kept;
}

void StarterPackPanelController::OnClickPurchase() {
  PurchaseController::Buy(this, packId, Kept(), [this] { OnClickBuy(); });
}

void StarterPackPanelController::OnClickBuy() {
  if (StarterPackController* controller = Controller()) {
    controller->OnClickBuyPack();
  } else {
    engine::Log::Error("Starter pack: bought with no starter pack in the scene; granted without its effects");
    GrantPack(GrantRow::Bare(), Kept());
  }
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
