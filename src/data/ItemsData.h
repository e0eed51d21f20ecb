// The item definitions ("item_config"): boosters and continue items with their
// ruby prices and the level that unlocks them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Fields.h"

struct ItemData {
  int id = 0;
  std::string itemName;
  // "<restaurant>_<level>", for example "2_7".
  std::string unlock;
  int cost = 0;
  TV_FIELDS(ItemData, id, itemName, unlock, cost)

  // [restaurant number, level number]; [0, 0] with an error logged when the
  // text is not of that form.
  std::array<int, 2> GetUnlockCondition() const;
  bool IsUnlock() const;
  std::string GetItemUnlockMessage() const;
};

struct ItemsData {
  std::vector<ItemData> items;
  TV_FIELDS(ItemsData, items)

  // Null when no item has the id.
  const ItemData* GetItemDataById(int itemId) const;
  std::string GetItemName(int itemId) const;
  int GetItemCost(int itemId) const;
  bool IsItemUnlock(int itemId) const;
  // Empty when no item has the id.
  std::string GetItemUnlockMessage(int itemId) const;
  // 0, with a warning, when no item is unlocked.
  int GetRandomItemId() const;
};

// An item reward: id and quantity. In memory only.
struct Items {
  int itemId = 0;
  int itemQuantity = 0;
  Items() = default;
  Items(int id, int quantity) : itemId(id), itemQuantity(quantity) {}
};
