// The test kitchen (assets/Scenes/TestKitchen.json) in a run of restaurant 1:
// two toasters fed by the bread tray, two plates, the jam and butter
// toppings (butter goes on after jam), a group of three coffee stations
// behind one tap area, the trash bin and the apple-pie bin; three seats
// between two entrances, two kinds of customer, the order icons, the score
// props and the objective icon. Upgrade levels
// are set before the scene loads; taps go through the tap areas and time
// through frames.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestMachine.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "level/CustomerFactory.h"
#include "level/FoodFactory.h"
#include "level/GameController.h"
#include "level/IngredientHolder.h"
#include "level/MultiMachineController.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "level/TrashBinController.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "data/Message.h"
#include "data/MessageManager.h"

namespace kitchentest {

// Ids of restaurant 1: the toaster, the coffee station, the plates' kind;
// bread, jam, butter and coffee, and the dishes of the kitchen's templates.
constexpr int kToaster = 110, kCoffeeStation = 120, kPlates = 100;
constexpr int kBread = 1100, kJam = 5, kButter = 10, kCoffee = 1000;
constexpr int kJamToast = 1105, kJamButterToast = 1115;

struct KitchenSetup {
  std::string scene = "TestKitchen";
  int chapter = 1;
  int level = 5;  // coffee and butter unlock at 5 and 3
  std::map<int, int> machineLevels{{kPlates, 2}};
  std::map<int, int> ingredientLevels;
  std::vector<int> condition;  // the level's condition types, when given
  // Held: the kitchen plays from its first frame and no level loop runs (the
  // station and customer tests); Loop: the level as a player meets it;
  // Tutorial: the level waits for ManualStartGameLoop.
  enum class Run { Held, Loop, Tutorial } run = Run::Held;
  // Changes to the level's definition, made before the scene loads.
  std::function<void(LevelData&)> define;
  // Changes to the player's record, made before the scene loads.
  std::function<void(DataController&)> player;

  KitchenSetup& AtLevel(int id) { return level = id, *this; }
  // Another scene, played as a level of its restaurant.
  KitchenSetup& In(const std::string& sceneName, int restaurant) {
    return scene = sceneName, chapter = restaurant, *this;
  }
  KitchenSetup& Machine(int id, int upgrade) { return machineLevels[id] = upgrade, *this; }
  KitchenSetup& Ingredient(int id, int upgrade) { return ingredientLevels[id] = upgrade, *this; }
  KitchenSetup& Condition(int type) { return condition = {type, type, type}, *this; }
  KitchenSetup& Running(Run how) { return run = how, *this; }
};

// A level with these rules at every state, run through its loop.
inline KitchenSetup LoopLevel(int objectiveType, int objective, int limitType, int limit, int condition = 0) {
  KitchenSetup setup;
  setup.level = 6;  // past the first levels, whose customers never run out of patience
  setup.run = KitchenSetup::Run::Loop;
  setup.define = [=](LevelData& level) {
    level.objectiveType = {objectiveType, objectiveType, objectiveType};
    level.objective = {objective, objective, objective};
    level.limitType = {limitType, limitType, limitType};
    level.limit = {limit, limit, limit};
    level.conditionType = {condition, condition, condition};
  };
  return setup;
}

// Keeps every message of one type from the bus.
class MessageLog : public IMessageHandle {
 public:
  explicit MessageLog(BraskoMessageType type) : type_(type) { MessageManager::Instance()->AddSubcriber(type, this); }
  ~MessageLog() override {
    if (MessageManager* bus = MessageManager::Instance()) bus->RemoveSubcriber(type_, this);
  }
  void Handle(const Message& message) override { got.push_back(message); }
  std::vector<Message> got;

 private:
  BraskoMessageType type_;
};

class KitchenTest : public ::testing::Test {
 protected:
  KitchenTest() {
    engine::Object* root = engine::Object::Create("Singletons");
    root->AddComponent<MessageManager>();
    root->AddComponent<LevelDataController>();
    root->AddComponent<DataController>();
  }

  void Open(const KitchenSetup& setup = KitchenSetup()) {
    DataController& hub = *DataController::Instance();
    hub.LoadLocalData();
    hub.currentChapter = setup.chapter;
    for (auto [id, level] : setup.machineLevels) hub.SetMachineLevel(id, level);
    for (auto [id, level] : setup.ingredientLevels) hub.SetIngredientLevel(id, level);
    LevelDataController::Instance()->LoadLevel(setup.chapter, setup.level);
    if (!setup.condition.empty()) LevelDataController::Instance()->currentLevel->conditionType = setup.condition;
    if (setup.define) setup.define(*LevelDataController::Instance()->currentLevel);
    if (setup.player) setup.player(hub);
    engine::Time::SetTimeScale(1);  // a level left frozen under a panel
    ASSERT_TRUE(h.LoadScene(setup.scene));
    ASSERT_NE(Level(), nullptr);
    Level()->isTut = setup.run != KitchenSetup::Run::Loop;
    h.Step();
    if (setup.run == KitchenSetup::Run::Held) Level()->isPlaying = true;
  }

  // The object at a path, shown or hidden.
  engine::Object* Find(const std::string& path) const {
    engine::Object* found = nullptr;
    engine::World::VisitAll(true, [&](engine::Object* o) {
      if (!found && o->Path() == path) found = o;
    });
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  template <class T>
  T* Get(const std::string& path) const {
    engine::Object* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  TestMachine* Station(const std::string& path) const { return Get<TestMachine>(path); }
  ServePlateController* Plate(int n) const { return Get<ServePlateController>("Plate" + std::to_string(n)); }
  GameController* Level() const { return engine::Object::FindObjectOfType<GameController>(); }
  CustomerFactory* Customers() const { return CustomerFactory::Instance(); }

  // The id of the food on a plate; 0 when it is empty.
  int FoodOn(int plate) const {
    ServePlateController* p = Plate(plate);
    return p && p->activeFood ? p->activeFood->FoodId() : 0;
  }
  // Sends the waiting customers away and, for a non-empty order, seats one
  // customer who wants it; it starts on its seat and waits within a second.
  CustomerController* Want(const std::vector<int>& order) {
    CustomerFactory* customers = Customers();
    for (const auto& c : std::vector<engine::Ref<CustomerController>>(customers->activeCustomers))
      if (c && c->isWaiting) c->StopCustomer();
    if (order.empty()) return nullptr;
    EXPECT_FALSE(customers->freeSeats.empty());
    if (customers->freeSeats.empty()) return nullptr;
    engine::SceneNode seat = customers->freeSeats.front();
    customers->freeSeats.erase(customers->freeSeats.begin());
    const bool working = customers->isWorking;
    customers->isWorking = true;
    CustomerController* customer = customers->SpawnCustomer(seat, customers->spawnPos[1], seat, order);
    customers->isWorking = working;
    engine::Ref<CustomerController> ref = customer;
    for (int frame = 0; frame < 60 && ref && !ref->isWaiting; ++frame) h.Step();
    EXPECT_TRUE(ref && ref->isWaiting);
    return ref.get();
  }
  // The dishes the level controller was told were served, in order.
  std::vector<int> ServedFoods() const { return Level()->servedFoods; }

  // Puts a food on a plate the way a station does.
  void Put(int plate, int foodId) { ASSERT_TRUE(Plate(plate)->StoreCookedFood(foodId)); }
  bool Tap(const std::string& path) { return engine::testing::TapObject(path); }

  // Runs a station through its derodir to ready food.
  void Cook(const std::string& station) {
    ASSERT_TRUE(Station(station)->FillIngredent());
    h.Advance(Station(station)->workDuration + 0.1);
    ASSERT_EQ(Station(station)->state, MachineStates::Completed);
  }

  engine::testing::Harness h;
};

}  // namespace kitchentest
