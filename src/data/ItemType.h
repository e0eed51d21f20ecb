// Item ids: the boosters, the continue items and the reward pseudo-items.
#pragma once

enum ItemType : int {
  Anti_OverCook = 100000,
  ExtraCustomers = 100100,
  ExtraSeconds = 100200,
  SecondChance = 100300,
  RewardGold = 100400,
  RewardRuby = 100500,
  RewardUnlimitedEnergy = 100600,
  Pudding = 101000,
  IceCream = 102000,
  DoubleCoin = 110000,
  Instant_Cook = 120000,
  AutoServe = 130000,
};
