// A customer's life in the restaurant: it walks to its seat, shows its order,
// waits with a patience bar and moods, takes the dishes served to it (gold,
// combo, a patience refill, score props) and leaves, happy or unserved.
// Pooled by CustomerFactory; a reused customer is set up again by Init.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/ComboBarController.h"
#include "level/CustomerAnimationController.h"
#include "level/GameController.h"
#include "level/Product.h"
#include "level/SeatController.h"

class Food;
class IceCreamItem;

class CustomerController : public engine::Behaviour {
 public:
  int customerId = 100;
  float remainTime = 0;
  float startWaitTimeStamp = 0;
  float speed = 2;
  float waitTime = 15;
  std::vector<int> foodOrders;
  bool isTut = false;
  float waitTimePercent = 1;
  std::vector<engine::Ref<engine::Object>> productsPos;
  engine::Ref<engine::Object> orderBoard;
  engine::Ref<engine::Object> heartIcon;
  engine::Ref<engine::Object> tickIcon;
  engine::SceneNode seatTarget;
  engine::SceneNode exitTarget;
  std::vector<engine::Ref<Product>> activeProducts;
  bool isWaiting = false;
  bool isUnderPuddingEffect = false;
  bool isLeaving = false;
  bool isEvent = false;
  engine::Ref<CustomerAnimationController> animationController;
  engine::Ref<SeatController> currentSeat;
  engine::Ref<engine::Object> puddingEffectTemplate;
  engine::Ref<engine::Object> puddingEffect;
  engine::Ref<GameController> gameController;
  engine::Ref<ComboBarController> comboBar;
  bool canUseIceCream = true;
  engine::Ref<IceCreamItem> iceCreamItem;
  TV_BEHAVIOUR(CustomerController, engine::Behaviour, customerId, remainTime, startWaitTimeStamp, speed, waitTime,
               foodOrders, isTut, waitTimePercent, seatTarget, exitTarget, isWaiting, isUnderPuddingEffect, isLeaving,
               isEvent, puddingEffectTemplate, canUseIceCream)

  // Patience never starts at or below zero, whatever the tier takes off.
  static constexpr float kMinWaitTime = 1;

  void Awake() override;
  void Start() override;

  // A new copy of this template, set up with Init.
  CustomerController* Spawn(engine::SceneNode spawnPos, engine::SceneNode exitPos, engine::SceneNode target,
                            const std::vector<int>& foods, bool isPuddingActive, bool isEvent);
  void Init(engine::SceneNode spawnPos, engine::SceneNode exitPos, engine::SceneNode target,
            const std::vector<int>& foods, bool isPuddingActive, bool isEvent);

  bool CheckFood(int foodId) const;
  // Starts the serving sequence; the caller disposes of the food afterwards.
  void ServeFood(Food* food);
  void StopCustomer();
  void OnPuddingActive();
  void OnPuddingDeactive();
  void OnIceCreamActive();
  void OnUseSecondChance();
  void ResetStatusCustomer() { remainTime = waitTime; }
  Product* GetFirstProductOrder() const;
  // The board slot of dish index of an order of total dishes; null when there is none.
  engine::Object* GetProductPos(int index, int total) const;

 private:
  engine::Routine Life();
  engine::Routine Seating();
  engine::Routine Waiting();
  engine::Routine Serving(int foodId, engine::Vec3 foodPosition, int value);
  engine::Routine Leaving();
  engine::Routine WalkTo(engine::SceneNode target);
  engine::Routine JoinSpawner();
  void TakeSeat(engine::SceneNode target);
  void GiveHeart();
  bool ProtectedPlay() const;

  float templateSpeed_ = 2;
  // The seat has been given back and the customer counted, once a visit.
  bool leftSeat_ = false;
};
