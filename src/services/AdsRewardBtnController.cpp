/*
 * Translates a ladder entry, an id and a quantity, into the separate amounts the reward popup
 * takes, and draws the cell for it. GrantOf holds the whole mapping; Init stores its result in the
 * cell's fields through GetIndexSprite, and GetReward later pays out from those fields, so Init
 * has to come first.
 */
#include "services/AdsRewardBtnController.h"

#include <iterator>

#include "data/ItemType.h"
#include "engine/Log.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(AdsRewardBtnController);

void AdsRewardBtnController::Init(int id, int quantity, bool claimed) {
  canClaim = claimed;
  if (tick) tick->SetActive(claimed);
  if (itemQuantityText) {
    itemQuantityText->gameObject()->SetActive(!claimed);
    itemQuantityText->text = std::to_string(quantity);
  }
  // Called even when there is no image, because it also records the amounts GetReward reads.
  const int index = GetIndexSprite(id, quantity);
  if (rewardImage && index < static_cast<int>(rewardSprites.size())) rewardImage->sprite = rewardSprites[index];
}

AdsRewardBtnController::Grant AdsRewardBtnController::GrantOf(int id, int quantity) {
  Grant g;
  g.itemId = id;
  switch (id) {
    case RewardGold:
      g.goldQuantity = quantity;
      g.spriteIndex = 0;
      return g;
    case RewardRuby:
      g.rubyQuantity = quantity;
      g.spriteIndex = 1;
      return g;
    case RewardUnlimitedEnergy:
      g.time = quantity;
      g.spriteIndex = 2;
      return g;
    default:
      break;
  }
  // The items, in the reward popup's picture order.
  static constexpr int kItems[] = {IceCream,  Pudding,        Anti_OverCook, DoubleCoin,  Instant_Cook,
                                   AutoServe, ExtraCustomers, ExtraSeconds,  SecondChance};
  for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i)
    if (kItems[i] == id) {
      g.itemQuantity = quantity;
      // The first three pictures are gold, rubies and energy, so Instant_Cook, at place 4 in the
      // list, gets picture 7.
      g.spriteIndex = 3 + i;
      return g;
    }
  // The quantity asked for is dropped, and the picture index stays 0, which is gold's.
  return Grant{.itemId = RewardGold, .goldQuantity = 100};
}

int AdsRewardBtnController::GetIndexSprite(int id, int quantity) {
  const Grant g = GrantOf(id, quantity);
  itemId = g.itemId;
  itemQuantity = g.itemQuantity;
  goldQuantity = g.goldQuantity;
  rubyQuantity = g.rubyQuantity;
  time = g.time;
  return g.spriteIndex;
}

void AdsRewardBtnController::GetReward() { GiveReward({itemId, itemQuantity, goldQuantity, rubyQuantity, time, 0}); }

void AdsRewardBtnController::GiveReward(const Grant& g) {
  auto* popup = engine::Object::FindObjectOfType<RewardPanelController>(true);
  if (!popup) {
    engine::Log::Error("AdsRewardBtnController: no reward popup in the scene; the reward is not shown");
    return;
  }
  std::vector<int> items, amounts;
  // Gold, rubies and energy leave the item count at 0, and the popup then gets empty lists.
  if (g.itemQuantity != 0) {
    items.push_back(g.itemId);
    amounts.push_back(g.itemQuantity);
  }
  popup->Init(g.goldQuantity, g.rubyQuantity, g.time, items, amounts, false, "", nullptr);
}
