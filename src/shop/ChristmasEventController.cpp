#include "shop/ChristmasEventController.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "menu/MainMenuController.h"
#include "shop/DailyRewardController.h"
#include "shop/PackGrant.h"
#include "shop/PurchaseController.h"

TV_REGISTER_BEHAVIOUR(ChristmasPackController);
TV_REGISTER_METHOD(ChristmasPackController, OnClickPurchase);
TV_REGISTER_BEHAVIOUR(ChristmasEventController);
TV_REGISTER_METHOD(ChristmasEventController, OnClickOpenPanel);
TV_REGISTER_METHOD(ChristmasEventController, OnClickClose);

bool ChristmasEventController::isFirstOpen = true;

// ---- a pack ----

bool ChristmasPackController::HasPurchased() const { return engine::Prefs::GetInt(packSku, 0) == 1; }

void ChristmasPackController::InitPack() {
  if (engine::Prefs::GetInt(packSku, 0) == 0) return;
  for (const auto& image : packImageElements)
    if (image) image->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
  for (const auto& label : packTextElements)
    if (label) label->color.a = 0.75f;
  if (buyBtn) buyBtn->interactable = false;
}

void ChristmasPackController::OnClickPurchase() {
  if (HasPurchased()) return;
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.boughtMark = packSku;
  PurchaseController::Buy(this, packSku, contents, [this] { OnCompleteBuyPack(); });
}

void ChristmasPackController::OnCompleteBuyPack() {
  GrantRow row;
  row.gemsFrom = gameObject()->position();
  // Saved at once with the cloud post: a purchase is never left to a later save.
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.boughtMark = packSku;
  GrantPack(row, contents);
  InitPack();
}

// ---- the event ----

namespace {

// The year whose 5 January closes the window the UTC date is in (or the next one).
int ClosingYear(engine::DateTime utc) {
  return utc.DayOfYear() <= ChristmasEventController::LastDay ? utc.Year() : utc.Year() + 1;
}

}  // namespace

bool ChristmasEventController::IsEventActive() {
  const int day = engine::Clock::Get().UtcNow().DayOfYear();
  DataController* hub = DataController::Instance();
  return (day <= LastDay || day >= FirstDay) && hub && hub->GetLevelState(1, 12) > 0;
}

double ChristmasEventController::SecondsLeft() {
  engine::IClock& clock = engine::Clock::Get();
  const engine::DateTime utc = clock.UtcNow();
  const engine::DateTime local = clock.Now();
  const engine::DateTime endLocal = engine::DateTime::FromYmdHms(ClosingYear(utc), 1, LastDay, 0, 0, 0);
  // The local midnight in UTC: shifted back by the device's offset from UTC.
  const engine::DateTime endUtc = endLocal.AddTicks(-(local.ticks - utc.ticks));
  return std::max(0.0, DataController::ConvertToUnixTime(endUtc) - DataController::ConvertToUnixTime(utc));
}

bool ChristmasEventController::AnyPackLeft() const {
  return std::any_of(packControllers.begin(), packControllers.end(),
                     [](const auto& pack) { return pack && !pack->HasPurchased(); });
}

MainMenuController* ChristmasEventController::Menu() const {
  return mainMenu ? mainMenu.get() : engine::Object::FindObjectOfType<MainMenuController>();
}

void ChristmasEventController::Start() {
  if (packControllers.empty() && eventPanel)
    for (auto* pack : eventPanel->GetComponentsInChildren<ChristmasPackController>(true))
      packControllers.push_back(pack);
  StartCoroutine(StartSequence());
}

engine::Routine ChristmasEventController::StartSequence() {
  if (eventBtn) eventBtn->SetActive(false);
  if (!IsEventActive()) isFirstOpen = false;
  co_await engine::WaitForSeconds(1);
  if (!IsEventActive() || !AnyPackLeft()) co_return;
  if (eventBtn) eventBtn->SetActive(true);
  if (isFirstOpen) OnClickOpenPanel();
  hasStartCountdown = true;
  endDay = engine::DateTime::FromYmdHms(ClosingYear(engine::Clock::Get().UtcNow()), 1, LastDay, 0, 0, 0);
  if (engine::Clock::Get().Now().Date() > endDay) co_return;
  StartCoroutine(Countdown());
}

engine::Routine ChristmasEventController::Countdown() {
  for (;;) {
    const long long remaining = static_cast<long long>(SecondsLeft());
    const std::string text = std::to_string(remaining / 86400) + "d" + std::to_string((remaining % 86400) / 3600) +
                             "h " + std::to_string((remaining % 3600) / 60) + "m";
    if (eventBtnCountdown) eventBtnCountdown->text = text;
    if (eventPanelCountDown) eventPanelCountDown->text = text;
    co_await engine::WaitForSecondsRealtime(60);
  }
}

void ChristmasEventController::OnClickOpenPanel() {
  if (!eventPanel) return;
  OpenPanel(eventPanel.get());
  if (MainMenuController* menu = Menu()) menu->setIndexTab(5);
}

void ChristmasEventController::OnClickClose() {
  if (!eventPanel || !eventPanel->activeSelf() || isClosing()) return;
  ClosePanel(eventPanel.get(), CloseDelay, CloseAction::Hide, [this] {
    if (isFirstOpen) {
      isFirstOpen = false;
      DataController* hub = DataController::Instance();
      if (DailyRewardController::CanClaimReward() && hub && hub->GetLevelState(1, 6) >= 2)
        if (MainMenuController* menu = Menu()) menu->DislayDailyReward();
    }
    if (eventBtn) eventBtn->SetActive(AnyPackLeft());
  });
}
