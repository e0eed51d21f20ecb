// The level controller as the kitchen and the customers see it. The level
// loop comes with the level's own set-up; until then a level plays from its
// first frame, and the calls that the loop will answer are recorded in order
// ("IncreaseGold 30", "OnFoodServed 1105", "OnCustomerGiveHeart", ...).
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class GameController : public engine::Behaviour {
 public:
  bool isPlaying = false;
  // The test-mode completion: unserved customers are not counted.
  bool isCheat = false;
  // Where score props fly to.
  engine::Ref<engine::Object> objectiveIcon;
  TV_BEHAVIOUR(GameController, engine::Behaviour, isCheat, objectiveIcon)

  std::vector<int> throwFoods;
  std::vector<int> burnedFoods;
  std::vector<std::string> calls;

  void Start() override { isPlaying = true; }

  void OnPlayerThrowFood(int foodId) { throwFoods.push_back(foodId); }
  void OnFoodBurned(int foodId) { burnedFoods.push_back(foodId); }

  void IncreaseGold(int value, bool /*fromCombo*/) { calls.push_back("IncreaseGold " + std::to_string(value)); }
  void OnFoodServed(int foodId) { calls.push_back("OnFoodServed " + std::to_string(foodId)); }
  void OnCustomerGiveHeart() { calls.push_back("OnCustomerGiveHeart"); }
  void OnCustomerUnserved() { calls.push_back("OnCustomerUnserved"); }
  void OnCustomerServed() { calls.push_back("OnCustomerServed"); }
  void OnCustomerLeave() { calls.push_back("OnCustomerLeave"); }
  void ScaleObjecttiveIcon() { calls.push_back("ScaleObjecttiveIcon"); }

  // What the panels over the level use.
  bool isShowAds = false;
  bool isPuddingActive = false;
  bool isTut = false;
  void DisplayActiveIcon() { calls.push_back("DisplayActiveIcon"); }
  void OnClickAddSeconds(int seconds) { calls.push_back("OnClickAddSeconds " + std::to_string(seconds)); }
  void OnClickAddCustomer(int customers) { calls.push_back("OnClickAddCustomer " + std::to_string(customers)); }
  void OnClickAdd1Customer(int customers) { calls.push_back("OnClickAdd1Customer " + std::to_string(customers)); }
  void OnClickSecondChance() { calls.push_back("OnClickSecondChance"); }
  void OnPlayerCancelItemPanel() { calls.push_back("OnPlayerCancelItemPanel"); }
};
