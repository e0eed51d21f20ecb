/*
 * Turns a reward's id into a position in itemSprites and shows that sprite with the quantity.
 */
#include "ui/RewardItemController.h"

#include "data/ItemType.h"

TV_REGISTER_BEHAVIOUR(RewardItemController);

int RewardItemController::SpriteIndex(int itemId) {
  // The numbers must match the order of itemSprites; an id not listed here shares sprite 0 with
  // gold.
  switch (itemId) {
    case RewardGold:
      return 0;
    case RewardRuby:
      return 1;
    case RewardUnlimitedEnergy:
      return 2;
    case IceCream:
      return 3;
    case Pudding:
      return 4;
    case Anti_OverCook:
      return 5;
    case DoubleCoin:
      return 6;
    case Instant_Cook:
      return 7;
    case AutoServe:
      return 8;
    case ExtraCustomers:
      return 9;
    case ExtraSeconds:
      return 10;
    case SecondChance:
      return 11;
    default:
      return 0;
  }
}

void RewardItemController::Init(int itemId, int quantity) {
  const size_t index = static_cast<size_t>(SpriteIndex(itemId));
  // With a list too short for the index, the image keeps its present sprite: Pudding, at 4, needs
  // at least five.
  if (itemImage && index < itemSprites.size()) itemImage->sprite = itemSprites[index];
  if (itemQuantityTxt) itemQuantityTxt->text = std::to_string(quantity);
}
