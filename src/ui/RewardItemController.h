// One cell of the reward popup: the reward's picture and its amount.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Graphic.h"

class RewardItemController : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> itemQuantityTxt;
  // Gold, rubies, unlimited energy, ice cream, pudding, anti-overcook, double
  // coin, instant cook, auto-serve, extra customers, extra seconds, second chance.
  std::vector<std::string> itemSprites;
  TV_BEHAVIOUR(RewardItemController, engine::Behaviour, itemImage, itemQuantityTxt, itemSprites)

  void Init(int itemId, int quantity);
  // Where an item's picture is in itemSprites; unknown ids show the gold one.
  static int SpriteIndex(int itemId);
};
