// One cell of the daily video-reward ladder: the reward's picture and amount,
// or a tick once it was received, and the grant of that reward through the
// shared reward popup.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class AdsRewardBtnController : public engine::Behaviour {
 public:
  // A ladder entry as it is granted.
  struct Grant {
    int itemId = 0, itemQuantity = 0, goldQuantity = 0, rubyQuantity = 0, time = 0;
    int spriteIndex = 0;
  };
  // An id the ladder does not know becomes 100 gold.
  static Grant GrantOf(int itemId, int quantity);
  // Opens the scene's reward popup with the grant.
  static void GiveReward(const Grant& grant);

  engine::Ref<engine::Image> rewardImage;
  // Gold, rubies, unlimited energy, then the items in the reward popup's order.
  std::vector<std::string> rewardSprites;
  engine::Ref<engine::Object> tick;
  engine::Ref<engine::Text> itemQuantityText;
  TV_BEHAVIOUR(AdsRewardBtnController, engine::Behaviour, rewardImage, rewardSprites, tick, itemQuantityText)

  // Set by Init; true when the reward was already received.
  bool canClaim = false;
  int itemId = 0, itemQuantity = 0, goldQuantity = 0, rubyQuantity = 0, time = 0;

  void Init(int itemId, int quantity, bool canClaim);
  // Records the reward as it will be granted and returns its picture's index;
  // an id the ladder does not know becomes 100 gold.
  int GetIndexSprite(int itemId, int quantity);
  // Opens the scene's reward popup with this reward.
  void GetReward();
};
