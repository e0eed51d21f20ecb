/*
 * Turns a continue item id into its texts, its icon and its effect on the level, with a flag that
 * picks the smaller video effect over the owned one. UseOwned is the whole path for an owned item:
 * take one from stock, save, apply, report. Apply on its own changes only the level and touches no
 * stock. Nothing is kept between calls, as the controllers are looked up each time.
 */
#include "level/ContinueItems.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "level/GameController.h"
#include "level/LevelQueries.h"
#include "level/PlayedLevel.h"
#include "services/APIController.h"
#include "platform/Localization.h"

namespace continueitem {

std::string Title(int itemId, bool video) {
  switch (itemId) {
    case kAddCustomers:
      return Localization::GetTranslation(video ? "gp_item_add1cus" : "gp_item_add3cus");
    case kAddSeconds:
      return Localization::GetTranslation(video ? "gp_item_add10sec" : "gp_item_add20sec");
    // One title serves both effects, just as Apply ignores the video flag for this item.
    case kSecondChance:
      return Localization::GetTranslation("gp_item_second_chance");
    default:
      return {};
  }
}

std::string Reason(int itemId) {
  switch (itemId) {
    case kAddCustomers:
      return Localization::GetTranslation("reason_item_add3cus");
    case kAddSeconds:
      return Localization::GetTranslation("reason_item_add20sec");
    case kSecondChance:
      // A second chance has no fixed reason: it depends on the level's condition type, and a type
      // outside 1 to 3 gives an empty text.
      switch (levelquery::CurrentConditionType()) {
        case 1:
          return Localization::GetTranslation("reason_item_burn");
        case 2:
          return Localization::GetTranslation("reason_item_threw");
        case 3:
          return Localization::GetTranslation("reason_item_cusleft");
        default:
          return {};
      }
    default:
      return {};
  }
}

void ShowIcon(engine::Image* icon, const std::vector<std::string>& sprites, int itemId) {
  // An unknown id becomes -1, which fails the range check, so the image keeps its sprite; a list
  // that is too short does the same.
  const int index = itemId == kAddCustomers ? 0 : itemId == kAddSeconds ? 1 : itemId == kSecondChance ? 2 : -1;
  if (icon && index >= 0 && index < static_cast<int>(sprites.size())) icon->sprite = sprites[index];
}

// Also false for an id outside the three, in which case the level is left unchanged.
bool Apply(int itemId, bool video) {
  auto* level = engine::Object::FindObjectOfType<GameController>();
  if (!level) {
    engine::Log::Warning("continue item " + std::to_string(itemId) + ": no level controller to apply it to");
    return false;
  }
  switch (itemId) {
    case kAddCustomers:
      if (video) level->OnClickAdd1Customer(1);
      else level->OnClickAddCustomer(3);
      break;
    case kAddSeconds:
      level->OnClickAddSeconds(video ? 10 : 20);
      break;
    case kSecondChance:
      level->OnClickSecondChance();
      break;
    default:
      engine::Log::Warning("continue item " + std::to_string(itemId) + " is not a continue item");
      return false;
  }
  return true;
}

void ReportUse(int itemId) {
  APIController* api = APIController::Instance();
  DataController* hub = DataController::Instance();
  if (api && hub) api->LogEventUseItem(hub->GetItemName(itemId), PlayedLevel::Current().Name());
}

void UseOwned(int itemId) {
  if (DataController* hub = DataController::Instance()) {
    hub->UseItem(itemId, 1);
    hub->SaveData(true);
  }
  Apply(itemId, false);
  ReportUse(itemId);
}

}  // namespace continueitem
