#include "features/IceCreamController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "menu/MainMenuController.h"
#include "menu/RestaurantCollection.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "shop/ShopController.h"
#include "ui/ItemMessagePanel.h"
#include "ui/ToolHelper.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(IceCreamController);
TV_REGISTER_METHOD(IceCreamController, OnBtnIceCreamCarClick);
TV_REGISTER_METHOD(IceCreamController, OnBtnClaimClick);
TV_REGISTER_METHOD(IceCreamController, OnBtnUpgradeClick);
TV_REGISTER_METHOD(IceCreamController, OnHide);
TV_REGISTER_BEHAVIOUR(IceCreamPanelController);
TV_REGISTER_METHOD(IceCreamPanelController, OnShow);
TV_REGISTER_METHOD(IceCreamPanelController, OnHide);

namespace {

constexpr float kStartDelay = 0.25f;
constexpr float kHideDelay = 0.3f;
constexpr float kTutorialDelay = 0.25f;
constexpr double kShowStep = 2;

bool HasTutorial(DataController* hub, int id) {
  const std::vector<int>& done = hub->GetTutorialData();
  return std::find(done.begin(), done.end(), id) != done.end();
}

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void Loop(const engine::Ref<engine::SkeletonGraphic>& skeleton, const std::string& animation) {
  if (skeleton) skeleton->state().SetAnimation(0, animation, true);
}

std::string Clock(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

int IceCreamController::Level() {
  DataController* hub = DataController::Instance();
  return hub ? std::clamp(hub->IceCreamTimeLevel(), 0, kTopLevel) : 0;
}

std::string IceCreamController::WaitText(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02dh%02d'", seconds / 3600, seconds % 3600 / 60);
  return text;
}

void IceCreamController::Start() { StartCoroutine(DelayStart()); }

void IceCreamController::TakeZones() {
  if (!listRes.empty()) return;
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) listRes = menu->restaurantCollections;
}

engine::Routine IceCreamController::DelayStart() {
  co_await engine::WaitForSeconds(kStartDelay);
  TakeZones();
  SetText(claimTxt, Localization::GetTranslation("common_claim", "Claim") + " " +
                        std::to_string(ICECREAM_AMOUNT_MILESTONE[Level()]));
  if (DataController* hub = DataController::Instance(); hub && hub->IceCreamDuration() <= 0) Show(BtnClaim, true);
  InitIceCreamTruck();
}

void IceCreamController::Onmaxlevel() {
  Show(btnUpgrade, Level() < kTopLevel);
  Show(btnMax, Level() >= kTopLevel);
}

void IceCreamController::InitIceCreamTruck() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  TakeZones();
  Onmaxlevel();
  const bool unlocked = hub->IsItemUnlocked(kIceCream);
  // The stored wait as of its stamp: the time since is taken off only when
  // the panel's countdown starts.
  const bool ready = hub->IceCreamDuration() <= 0;
  for (const auto& zone : listRes) {
    if (!zone || !zone->isUnlock) continue;
    if (zone->iceCreamCar) zone->iceCreamCar->gameObject()->SetActive(unlocked);
    Show(zone->iceCreamNoti, unlocked && ready);
  }
  if (!unlocked) return;
  SetTextIceCream();
  SetProgressMileStone();
  SkinTrucks(Level());
}

void IceCreamController::ActiveIceCream() {
  TakeZones();
  engine::Log::Info("Ice-cream truck: the trucks come out on the open zones");
  for (const auto& zone : listRes)
    if (zone && zone->isUnlock && zone->iceCreamCar) zone->iceCreamCar->gameObject()->SetActive(true);
}

void IceCreamController::OnBtnIceCreamCarClick() { OnSHowPanel(); }

void IceCreamController::SetTextIceCream() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  const int v = Level();
  SetText(upgradeCost, std::to_string(ICECREAM_UPGRADECOST_MILESTONE[v]));
  SetText(quatityIceCream,
          std::to_string(hub->GetItemQuantity(kIceCream)) + "/" + std::to_string(ICECREAM_STORAGE_MILESTONE[v]));
  if (v < kTopLevel) {
    SetText(crr_claimIce, std::to_string(ICECREAM_AMOUNT_MILESTONE[v]));
    SetText(crr_storgeIce, std::to_string(ICECREAM_STORAGE_MILESTONE[v]));
    SetText(crr_timeupgrade, WaitText(ICECREAM_WAITTIME_MILESTONE[v]));
    SetText(next_claimIce, std::to_string(ICECREAM_AMOUNT_MILESTONE[v + 1]));
    SetText(next_storgeIce, std::to_string(ICECREAM_STORAGE_MILESTONE[v + 1]));
    SetText(next_timeUpgrade, WaitText(ICECREAM_WAITTIME_MILESTONE[v + 1]));
  } else {
    for (auto* label : {&crr_claimIce, &crr_storgeIce, &crr_timeupgrade, &next_claimIce, &next_storgeIce,
                        &next_timeUpgrade})
      SetText(*label, "max");
  }
}

void IceCreamController::SetProgressMileStone() {
  const int v = Level();
  for (int i = 0; i <= kTopLevel; ++i) {
    if (i < static_cast<int>(progressBarElement.size())) Show(progressBarElement[i], i <= v);
    if (i < static_cast<int>(progressLevel.size())) Show(progressLevel[i], i == v);
  }
}

int IceCreamController::CalculateTimePassUnlimitedIceCream() const {
  DataController* hub = DataController::Instance();
  if (!hub) return 0;
  // A clock set back counts as no time passed.
  return static_cast<int>(std::max(0.0, std::trunc(DataController::NowStamp() - hub->IceCreamTimeStamp())));
}

void IceCreamController::OnSHowPanel() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  if (!hub->IsItemUnlocked(kIceCream)) {
    if (auto* message = engine::Object::FindObjectOfType<ItemMessagePanel>(true))
      message->Show(hub->GetItemUnlockMessage(kIceCream));
    else
      engine::Log::Warning("Ice-cream truck: no message panel to explain the lock");
    return;
  }
  OpenPanel(IceCreamUpgradePanel.get());
  if (animator && IceCreamUpgradePanel && animator->gameObject() != IceCreamUpgradePanel.get()) animator->Play("Appear");
  if (IceCreamUpgradePanel && IceCreamUpgradePanel->activeInHierarchy()) {
    StopSequences();
    countdown_ = StartCoroutine(ReplenishIceCream());
    vendors_ = StartCoroutine(RandoomIceCreamHumanAnimation());
  }
  SetTextIceCream();
  tutorial_ = StartCoroutine(DelayShowTutorial());
  Loop(machineSkeleton, hub->IceCreamDuration() <= 0 ? "full" : "idle");
}

void IceCreamController::StopSequences() {
  for (engine::Coroutine* c : {&countdown_, &vendors_, &tutorial_})
    if (c->running()) StopCoroutine(*c);
  if (upgradeShow_.running()) {
    StopCoroutine(upgradeShow_);
    FinishUpgradeShow();
  }
}

void IceCreamController::RestartCountdown() {
  StopSequences();
  countdown_ = StartCoroutine(ReplenishIceCream());
}

engine::Routine IceCreamController::ReplenishIceCream() {
  DataController* hub = DataController::Instance();
  if (!hub) co_return;
  hub->SetIceCreamDuration(hub->IceCreamDuration() - CalculateTimePassUnlimitedIceCream());
  for (;;) {
    CountdownTick();
    co_await engine::WaitForSecondsRealtime(1);
  }
}

void IceCreamController::CountdownTick() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  if (hub->IceCreamDuration() <= 0) {
    ShowBadges(true);
    hub->SetIceCreamDuration(0);
    Show(BtnCountDown, false);
    Show(iceCreamIcon, true);
    if (hub->GetItemQuantity(kIceCream) >= ICECREAM_STORAGE_MILESTONE[Level()]) {
      SetText(timeUpgrade, Localization::GetTranslation("Full"));
      Show(BtnClaim, false);
    } else {
      Show(BtnClaim, true);
    }
    Loop(machineSkeleton, "full");
    return;
  }
  hub->SetIceCreamDuration(hub->IceCreamDuration() - 1);
  SetText(timeUpgrade, Clock(hub->IceCreamDuration()));
  Show(BtnCountDown, true);
  Show(BtnClaim, false);
  hub->SetIceCreamTimeStamp(DataController::NowStamp());
  ShowBadges(false);
  Show(iceCreamIcon, false);
  Loop(machineSkeleton, "idle");
}

void IceCreamController::ShowBadges(bool shown) {
  for (const auto& zone : listRes)
    if (zone && zone->isUnlock) Show(zone->iceCreamNoti, shown);
}

void IceCreamController::SkinTrucks(int level) {
  const std::string skin = std::to_string(level + 1);
  for (const auto& zone : listRes)
    if (zone && zone->isUnlock && zone->iceCreamCar) zone->iceCreamCar->SetSkin(skin);
}

void IceCreamController::OnBtnClaimClick() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  const int v = Level();
  const int stock = hub->GetItemQuantity(kIceCream);
  const int batch = ICECREAM_AMOUNT_MILESTONE[v];
  const int storage = ICECREAM_STORAGE_MILESTONE[v];
  const int added = std::max(0, stock + batch > storage ? storage - stock : batch);
  hub->AddItem(kIceCream, added);
  const int wait = ICECREAM_WAITTIME_MILESTONE[v];
  // A claim during a running wait (the tutorial's button) leaves the wait alone.
  if (hub->IceCreamDuration() <= 0 || hub->IceCreamDuration() > wait) {
    hub->SetIceCreamDuration(wait);
    hub->SetIceCreamTimeStamp(DataController::NowStamp());
  }
  hub->SaveData(true);
  engine::Log::Info("Ice-cream truck: claimed " + std::to_string(added));
  SetText(timeUpgrade, ToolHelper::GetTextTime(hub->IceCreamDuration(), false));
  Show(BtnCountDown, true);
  Show(BtnClaim, false);
  SetTextIceCream();
  RestartCountdown();
  std::vector<int>& done = hub->GetTutorialData();
  if (engine::Prefs::GetInt("has_display_icecream_upgrade_tut", 0) == 1 && !HasTutorial(hub, kUpgradeTutorial))
    done.push_back(kUpgradeTutorial);
  if (!HasTutorial(hub, kUpgradeTutorial)) {
    done.push_back(kUpgradeTutorial);
    SpawnTutorial(iceCreamUpgradeTemplate.get(), "tut_icecream_upgrade", false);
  }
}

void IceCreamController::SpawnTutorial(engine::Object* templ, const std::string& event, bool claims) {
  if (!templ) {
    engine::Log::Warning("Ice-cream truck: no overlay for " + event);
    return;
  }
  engine::Object* overlay = engine::Object::Instantiate(templ, gameObject());
  overlay->SetActive(true);
  auto* button = overlay->GetComponentInChildren<engine::Button>();
  if (!button) return;
  engine::Ref<engine::Object> overlayRef = overlay;
  button->onClick.AddListener(overlay, [this, overlayRef, event, claims] {
    if (!overlayRef) return;
    platform::Services::Analytics().LogEvent(event, {});
    if (claims) OnBtnClaimClick();
    engine::Object::Destroy(overlayRef.get());
  });
}

void IceCreamController::OnBtnUpgradeClick() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  const int v = Level();
  if (v >= kTopLevel) {
    engine::Log::Warning("Ice-cream truck: level " + std::to_string(hub->IceCreamTimeLevel()) +
                         " is the top; no upgrade");
    return;
  }
  const int price = ICECREAM_UPGRADECOST_MILESTONE[v];
  if (hub->Ruby() < price) {
    if (ShopController* shop = ShopController::InScene())
      shop->OnClickRubyPanel();
    else
      engine::Log::Warning("Ice-cream truck: short of rubies and no shop in the scene");
    return;
  }
  hub->SetRuby(hub->Ruby() - price);
  if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(price, "upgrade_icecream");
  hub->SetIceCreamTimeLevel(v + 1);
  // The new wait runs from the last countdown tick: no new stamp.
  hub->SetIceCreamDuration(ICECREAM_WAITTIME_MILESTONE[v + 1]);
  hub->SaveData(true);
  if (AudioController* audio = AudioController::Instance(); audio && !upgradeSfx.empty()) audio->PlaySfx(upgradeSfx);
  engine::Log::Info("Ice-cream truck: upgraded to level " + std::to_string(v + 1));
  SetTextIceCream();
  SetProgressMileStone();
  RestartCountdown();
  upgradeShow_ = StartCoroutine(DelayInitUpgradePanel());
}

engine::Routine IceCreamController::DelayInitUpgradePanel() {
  Onmaxlevel();
  const int level = Level();
  Show(EffectUpgradeIceCream, true);
  if (EffectCar) EffectCar->SetSkin(std::to_string(level + 1));
  Loop(EffectCar, "idle-claim");
  Loop(EffectHuman, "idle");
  if (imgEffectLevel && level < static_cast<int>(sprEffectLevel.size())) imgEffectLevel->sprite = sprEffectLevel[level];
  co_await engine::WaitForSeconds(kShowStep);
  if (EffectCar) EffectCar->state().SetAnimation(0, "click_claim", false);
  Loop(EffectHuman, "idle3");
  if (DataController* hub = DataController::Instance()) hub->SaveData(false);
  co_await engine::WaitForSeconds(kShowStep);
  FinishUpgradeShow();
}

// The show's end, also when a claim or another upgrade cuts it short.
void IceCreamController::FinishUpgradeShow() {
  Show(EffectUpgradeIceCream, false);
  SkinTrucks(Level());
}

engine::Routine IceCreamController::DelayShowTutorial() {
  co_await engine::WaitForSeconds(kTutorialDelay);
  DataController* hub = DataController::Instance();
  if (!hub || HasTutorial(hub, kClaimTutorial)) co_return;
  hub->GetTutorialData().push_back(kClaimTutorial);
  SpawnTutorial(iceCreamClaimTemplate.get(), "tut_icecream_claim", true);
}

engine::Routine IceCreamController::RandoomIceCreamHumanAnimation() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(4.0f, 7.0f));
    for (const auto& zone : listRes)
      if (zone && zone->isUnlock) Loop(zone->icecreamHuman, engine::Random::Range(0, 2) == 0 ? "idle2" : "idle3");
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(4.0f, 7.0f));
    for (const auto& zone : listRes)
      if (zone && zone->isUnlock) Loop(zone->icecreamHuman, "idle");
  }
}

void IceCreamController::OnHide() {
  if (!IceCreamUpgradePanel || !IceCreamUpgradePanel->activeSelf() || isClosing()) return;
  if (animator && animator->gameObject() != IceCreamUpgradePanel.get()) animator->Play("Disappear");
  ClosePanel(IceCreamUpgradePanel.get(), kHideDelay);
}

void IceCreamPanelController::OnShow() {
  gameObject()->SetActive(true);
  if (animator) animator->Play("Appear");
}

void IceCreamPanelController::OnHide() {
  if (animator) animator->Play("Disappear");
  ClosePanel(gameObject(), HideDelay);
}
