// The level's customer spawner and the router of served dishes: it seats
// each wave's customers at random free seats, paced by the level's arrival
// interval, pools the customers, and hands a served dish to the waiting
// customer with the least patience who wants it. One per level scene: a
// later copy removes its own object.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/CustomerController.h"

class Food;

class CustomerFactory : public engine::Behaviour {
 public:
  static CustomerFactory* instance;
  static CustomerFactory* Instance() { return instance; }

  std::vector<engine::SceneNode> seats;
  std::vector<engine::SceneNode> spawnPos;
  std::vector<engine::Ref<CustomerController>> customerTemplates;
  std::vector<engine::SceneNode> freeSeats;
  std::vector<engine::Ref<CustomerController>> customersPool;
  std::vector<engine::Ref<CustomerController>> activeCustomers;
  std::vector<int> customerIds;
  bool isTut = false;
  bool isWorking = false;
  bool isViolate = false;
  bool isEvent = false;
  bool isPuddingActive = false;
  TV_BEHAVIOUR(CustomerFactory, engine::Behaviour, seats, spawnPos, customerTemplates, isTut, isEvent)

  void Awake() override;
  void OnDestroy() override;
  ~CustomerFactory() override;

  void SpawnWave();
  void SpawnAdditionWave(int numberOfCustomer);
  void StopSpawn();
  // The customer seated, or null when spawning has stopped.
  CustomerController* SpawnCustomer(engine::SceneNode spawnPosition, engine::SceneNode exitPos, engine::SceneNode seat,
                                    const std::vector<int>& productIds);
  static float CalculateCustomerMoveTime(engine::Vec3 from, engine::Vec3 to, float speed);
  void DisposeCustomer(CustomerController* customer);
  void ReleaseSeat(engine::SceneNode seat, CustomerController* customer);
  // A customer the scene placed itself takes its seat among the spawner's.
  void AdoptCustomer(CustomerController* customer);

  bool CheckFood(int foodId) const;
  // Routes a served dish; the caller disposes of the food itself.
  void ServeFood(Food* food);
  CustomerController* GetCustomerHasShortestWaitime();
  void OnPuddingActive();
  void OnPuddingDeactive();
  void SendMessageOnCondition3Violate(engine::Vec3 customerPosstion);

 private:
  engine::Routine SpawnLoop(int numberOfCustomer);
  void SortByPatience();
  // The customer speed of the level, or of the templates where the level leaves it 0.
  float CustomerSpeed() const;

  // Seats taken from freeSeats for a customer who has not walked in yet.
  std::vector<engine::SceneNode> heldSeats_;
};
