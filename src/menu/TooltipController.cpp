/*
 * Fills and opens one tip panel for four kinds of tap, and closes it on a press. The objective,
 * limit and condition handlers read the selected level, turn its goal type into a phrase key and
 * put the translation in the panel. Every handler sets isTipOpen, without which Update ignores
 * presses.
 */
#include "menu/TooltipController.h"

#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/input/Input.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(TooltipController);
TV_REGISTER_METHOD(TooltipController, OnClickObjectiveTips);
TV_REGISTER_METHOD(TooltipController, OnClickLimitTips);
TV_REGISTER_METHOD(TooltipController, OnClickConditionTips);
TV_REGISTER_METHOD(TooltipController, OnClickNormalTip);

const char* TooltipController::ObjectiveKey(int type) {
  switch (type) {
    case 1:
      return "tooltip_earn_coin";
    case 2:
      return "tooltip_earn_like";
    case 3:
      return "tooltip_earn_dish";
    default:
      return nullptr;
  }
}

const char* TooltipController::LimitKey(int type) {
  switch (type) {
    case 1:
      return "tooltip_time_limit";
    case 2:
      return "tooltip_cus_limit";
    default:
      return nullptr;
  }
}

const char* TooltipController::ConditionKey(int type) {
  switch (type) {
    case 1:
      return "tooltip_burn_limit";
    case 2:
      return "tooltip_throw_limit";
    case 3:
      return "tooltip_leave_limit";
    default:
      return nullptr;
  }
}

void TooltipController::Opened() {
  // The panel repeats the tapped icon's own picture; without an Image on this object the previous
  // sprite stays.
  if (icon)
    if (auto* own = gameObject()->GetComponent<engine::Image>()) icon->sprite = own->sprite;
  isTipOpen = true;
}

void TooltipController::ShowAmount(bool shown) {
  if (amountText) amountText->gameObject()->SetActive(shown);
}

// A null key, from a type outside the switch, leaves the description as it was.
void TooltipController::Describe(const char* key) {
  if (key && descriptionText) descriptionText->text = Localization::GetTranslation(key);
}

void TooltipController::OnClickObjectiveTips() {
  const auto& level = LevelDataController::Instance()->currentLevel;
  if (tipPanel) tipPanel->SetActive(true);
  Opened();
  // With no selected level the panel is already open and keeps its earlier texts.
  if (!level) return;
  const int amount = level->Objective();
  ShowAmount(true);
  if (amountText) amountText->text = std::to_string(amount);
  // The amount appears alone above and again inside the phrase: type 1 with 500 formats
  // tooltip_earn_coin with "500".
  if (const char* key = ObjectiveKey(level->ObjectiveType()); key && descriptionText)
    descriptionText->text = Localization::Format(Localization::GetTranslation(key), {std::to_string(amount)});
}

void TooltipController::OnClickLimitTips() {
  const auto& level = LevelDataController::Instance()->currentLevel;
  Opened();
  ShowAmount(false);
  if (level) Describe(LimitKey(level->LimitType()));
  if (tipPanel) tipPanel->SetActive(true);
}

void TooltipController::OnClickConditionTips() {
  const auto& level = LevelDataController::Instance()->currentLevel;
  Opened();
  ShowAmount(false);
  if (level) Describe(ConditionKey(level->ConditionType()));
  if (tipPanel) tipPanel->SetActive(true);
}

// Sets isTipOpen itself instead of calling Opened, as the icon is hidden here and needs no sprite.
void TooltipController::OnClickNormalTip() {
  if (tipPanel) tipPanel->SetActive(true);
  if (icon) icon->gameObject()->SetActive(false);
  ShowAmount(false);
  isTipOpen = true;
}

void TooltipController::Update() {
  if (isTipOpen && engine::Input::pointerPressedThisFrame()) {
    if (tipPanel) tipPanel->SetActive(false);
    isTipOpen = false;
  }
}
