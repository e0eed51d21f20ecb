/*
 * Answers questions about items from their definitions: name, cost, whether the player has
 * unlocked them, and the text saying how to. Lookups by id scan the list, then hand over to the
 * item itself. Lock state is not stored; it is worked out on each call from the unlock text and
 * the level states in the data hub.
 */
#include "data/ItemsData.h"

#include "data/DataController.h"
#include "data/RestaurantData.h"
#include "data/TextNumbers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/Localization.h"

std::array<int, 2> ItemData::GetUnlockCondition() const {
  auto sep = unlock.find('_');
  if (sep != std::string::npos) {
    auto restaurant = ParseInt(std::string_view(unlock).substr(0, sep));
    auto level = ParseInt(std::string_view(unlock).substr(sep + 1));
    if (restaurant && level) return {*restaurant, *level};
  }
  engine::Log::Error("Item " + std::to_string(id) + ": unlock condition \"" + unlock +
                     "\" is not <restaurant>_<level>");
  return {0, 0};
}

bool ItemData::IsUnlock() const {
  auto [chapter, level] = GetUnlockCondition();
  // Text that did not parse comes back as [0, 0], so a malformed condition keeps the item locked.
  if (level < 1) return false;
  if (level == 1) return true;
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("ItemData::IsUnlock: no data hub");
    return false;
  }
  // Normally one win on the level before is enough: "2_7" needs state 1 on level 2-6. "1_12" is
  // the exception and needs state 2 on level 1-11.
  if (chapter == 1 && level == 12) return hub->GetLevelState(1, 11) > 1;
  return hub->GetLevelState(chapter, level - 1) >= 1;
}

// Without a "_" the whole unlock text stands in for the level; without a hub or a matching
// restaurant the name stays empty.
std::string ItemData::GetItemUnlockMessage() const {
  auto sep = unlock.find('_');
  std::string levelPart = sep == std::string::npos ? unlock : unlock.substr(sep + 1);
  std::string restaurantName;
  if (DataController* hub = DataController::Instance())
    if (const RestaurantData* restaurant = hub->GetRestaurantById(GetUnlockCondition()[0]))
      restaurantName = restaurant->restaurantName;
  return Localization::Format(Localization::GetTranslation("item_panel_message"), {levelPart, restaurantName});
}

const ItemData* ItemsData::GetItemDataById(int itemId) const {
  for (const ItemData& item : items)
    if (item.id == itemId) return &item;
  return nullptr;
}

std::string ItemsData::GetItemName(int itemId) const {
  const ItemData* item = GetItemDataById(itemId);
  return item ? item->itemName : std::string();
}

int ItemsData::GetItemCost(int itemId) const {
  const ItemData* item = GetItemDataById(itemId);
  // -1 tells an unknown id apart from an item that costs 0.
  return item ? item->cost : -1;
}

bool ItemsData::IsItemUnlock(int itemId) const {
  const ItemData* item = GetItemDataById(itemId);
  return item && item->IsUnlock();
}

std::string ItemsData::GetItemUnlockMessage(int itemId) const {
  const ItemData* item = GetItemDataById(itemId);
  return item ? item->GetItemUnlockMessage() : std::string();
}

int ItemsData::GetRandomItemId() const {
  std::vector<int> unlocked;
  for (const ItemData& item : items)
    if (item.IsUnlock()) unlocked.push_back(item.id);
  // Must return before the draw, since an empty list has no valid index.
  if (unlocked.empty()) {
    engine::Log::Warning("GetRandomItemId: no item is unlocked");
    return 0;
  }
  return unlocked[engine::Random::Range(0, static_cast<int>(unlocked.size()))];
}
