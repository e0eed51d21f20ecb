/*
 * Fills the panel of a locked restaurant from its number, falling back to the "coming soon" text
 * when there is nothing to describe. Init must run on each new instance, since it opens the panel
 * as well as filling it. Both ways out destroy the panel after a short delay, and the find button
 * also asks the main menu to open its latest restaurant.
 */
#include "menu/RestaurantUnlockPanel.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "menu/MainMenuController.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(RestaurantUnlockPanel);
TV_REGISTER_METHOD(RestaurantUnlockPanel, OnClickClose);
TV_REGISTER_METHOD(RestaurantUnlockPanel, OnHide);
TV_REGISTER_METHOD(RestaurantUnlockPanel, OnClickFind);

namespace {
constexpr float kCloseDelay = 0.25f;
}

void RestaurantUnlockPanel::Init(int number) {
  chapter = number;
  OpenPanel(gameObject(), popUpClip);
  engine::Log::Info(std::to_string(number) + "chapter");
  // Tested before the lookup, so 18 and above need neither a definition nor a picture and log no
  // warning.
  if (number >= kFirstComingSoon) {
    ShowComingSoon();
    return;
  }
  const RestaurantData* restaurant = DataController::Instance()->GetRestaurantById(number);
  // Restaurant 5 uses entry 3. A number below 2 wraps to a huge index, which is harmless because
  // the check below rejects it before the list is read.
  const size_t picture = static_cast<size_t>(number - 2);
  // Without a definition or a picture there is no key count or image to show.
  if (!restaurant || number < 2 || picture >= resSprites.size()) {
    engine::Log::Warning("RestaurantUnlockPanel: restaurant " + std::to_string(number) +
                         (restaurant ? " has no picture" : " has no definition") + "; shown as coming soon");
    ShowComingSoon();
    return;
  }
  if (resName) resName->text = Localization::GetTranslation("res_name_" + std::to_string(number));
  if (unlockCondition)
    unlockCondition->text = Localization::Format(
        Localization::GetTranslation("res_unlock_message", "You have {0}/{1} keys."),
        {std::to_string(DataController::Instance()->GetTotalKeyGranted()), std::to_string(restaurant->keyRequired)});
  if (resImage) resImage->sprite = resSprites[picture];
}

void RestaurantUnlockPanel::ShowComingSoon() {
  if (resName) resName->text = Localization::GetTranslation("res_comming_soon", "Coming soon");
  if (unlockCondition) unlockCondition->text.clear();
}

void RestaurantUnlockPanel::OnHide() { ClosePanel(gameObject(), kCloseDelay, CloseAction::Destroy); }

void RestaurantUnlockPanel::OnClickFind() {
  ClosePanel(gameObject(), kCloseDelay, CloseAction::Destroy);
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->OpenLastestRestaurant();
}
