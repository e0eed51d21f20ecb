/*
 * Runs a coroutine that turns a wave of orders into seated customers, and keeps the lists through
 * which food reaches them. A seat moves from freeSeats to heldSeats_ while the loop waits for the
 * moment to spawn, then stays with the customer until ReleaseSeat puts it back. Customers move
 * between activeCustomers and customersPool, so one who has left can return for a later order.
 * isWorking ties this together: SpawnLoop raises it, StopSpawn lowers it, and SpawnCustomer seats
 * nobody while it is down. Awake must have filled freeSeats and customerIds before a wave starts.
 */
#include "level/CustomerFactory.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/Food.h"
#include "level/OrderFactory.h"
#include "level/SceneSingleton.h"
#include "level/TapPulse.h"
#include "data/Message.h"
#include "data/MessageManager.h"

TV_REGISTER_BEHAVIOUR(CustomerFactory);

CustomerFactory* CustomerFactory::instance = nullptr;

namespace {
constexpr int kUnlimited = -1;
}

void CustomerFactory::Awake() {
  if (!ClaimSceneInstance(instance, this)) return;
  freeSeats = seats;
  customersPool.clear();
  activeCustomers.clear();
  customerIds.clear();
  for (const auto& t : customerTemplates)
    if (t) customerIds.push_back(t->customerId);
}

CustomerFactory::~CustomerFactory() { ReleaseSceneInstance(instance, this); }

void CustomerFactory::OnDestroy() { ReleaseSceneInstance(instance, this); }

void CustomerFactory::SpawnWave() { StartCoroutine(SpawnLoop(kUnlimited)); }

void CustomerFactory::SpawnAdditionWave(int numberOfCustomer) {
  // Two loops must not draw from freeSeats at once, so the running one is ended before the new one
  // starts. The new loop raises isWorking again itself.
  StopAllCoroutines();
  // A stopped loop never resumes to seat the customer it held a seat for.
  for (const engine::SceneNode& seat : heldSeats_) ReleaseSeat(seat, nullptr);
  heldSeats_.clear();
  StartCoroutine(SpawnLoop(numberOfCustomer));
}

void CustomerFactory::StopSpawn() {
  // Lowered first: a loop that wakes from its wait after this gets null from SpawnCustomer, puts
  // its held seat back and ends.
  isWorking = false;
  // Each customer's leaving changes the list.
  std::vector<engine::Ref<CustomerController>> leaving = activeCustomers;
  for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
    if (*it) (*it)->StopCustomer();
  activeCustomers.clear();
}

// The result is above zero on every path, which CalculateCustomerMoveTime needs because it divides
// by it.
float CustomerFactory::CustomerSpeed() const {
  LevelDataController* levels = LevelDataController::Instance();
  const float levelSpeed = levels && levels->currentLevel ? levels->currentLevel->GetCustomerSpeed() : 0;
  if (levelSpeed > 0) return levelSpeed;
  for (const auto& t : customerTemplates)
    if (t && t->speed > 0) return t->speed;
  return 2;
}

// Speed must not be zero. A distance of 6 at speed 2 takes 3 seconds.
float CustomerFactory::CalculateCustomerMoveTime(engine::Vec3 from, engine::Vec3 to, float speed) {
  return engine::Vec3::Distance(from, to) / speed;
}

engine::Routine CustomerFactory::SpawnLoop(int numberOfCustomer) {
  isWorking = true;
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels || !levels->currentLevel) {
    engine::Log::Warning("CustomerFactory: no level is loaded; no customers come");
    isWorking = false;
    co_return;
  }
  // A reference, not a copy: the current level has to stay in place while this coroutine is
  // suspended, since the interval is read again for each customer.
  const LevelData& level = *levels->currentLevel;
  std::string wave = level.GetCurrentWave();
  bool withTutorialCut = false;
  // With six or more waves, the first three serve players early in the chapter and the next three
  // the others, each indexed by level state. In chapter 2, state 1 with highest level 8 picks
  // waves[1]; with highest level 12 it picks waves[4]. Shorter lists keep GetCurrentWave and get
  // no tutorial cut.
  if (level.waves.size() >= 6) {
    DataController* hub = DataController::Instance();
    const int state = hub ? hub->GetLevelState(level.chapter, level.id) : 0;
    const int highest = hub ? hub->GetHighestLevel(level.chapter) : 0;
    const size_t c = static_cast<size_t>(std::clamp(state, 0, 2));
    const bool early = highest < (level.chapter <= 1 ? 5 : 12);
    wave = level.waves[early ? c : c + 3];
    withTutorialCut = isTut;
  }
  OrderFactory orders(wave, level.GetFoodSpawnPercent(), withTutorialCut);
  size_t toSeat = orders.orders.size();
  if (numberOfCustomer != kUnlimited) {
    if (static_cast<size_t>(numberOfCustomer) > toSeat)
      engine::Log::Warning("CustomerFactory: " + std::to_string(numberOfCustomer) +
                           " more customers asked for, the wave has " + std::to_string(toSeat));
    // The wave caps the request: 3 asked of a wave of 2 seats 2. A negative request seats nobody.
    toSeat = std::min(toSeat, static_cast<size_t>(std::max(0, numberOfCustomer)));
  }

  // Counts the customers seated and is also the index of the next order, so it rises only after a
  // successful spawn.
  size_t seated = 0;
  while (seated < toSeat && isWorking) {
    std::erase_if(freeSeats, [](const engine::SceneNode& s) { return !s; });
    // With no free seat, the loop looks again every second without using up an order.
    if (freeSeats.empty()) {
      co_await engine::WaitForSeconds(1);
      continue;
    }
    if (spawnPos.size() < 2) {
      engine::Log::Error("CustomerFactory: two entrance points are needed; no customers come");
      break;
    }
    const float interval = static_cast<float>(level.GetCustomerAppearInterval());
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(freeSeats.size())));
    engine::SceneNode seat = freeSeats[pick];
    freeSeats.erase(freeSeats.begin() + static_cast<long>(pick));
    // Recorded before the wait below, so that SpawnAdditionWave can give the seat back if it stops
    // this loop in the middle.
    heldSeats_.push_back(seat);
    const int side = engine::Random::Range(0, 100) < 51 ? 1 : 0;
    engine::SceneNode entrance = spawnPos[static_cast<size_t>(side)];
    // The customer leaves by the entrance it did not come in by.
    engine::SceneNode exit = spawnPos[static_cast<size_t>(1 - side)];
    const float moveTime = CalculateCustomerMoveTime(entrance->position(), seat->position(), CustomerSpeed());
    // One round lasts about one interval. With an interval of 5 and a walk of 3, it waits 2,
    // spawns, then waits 2 and 1, so the walk ends as the round does. With a walk of 7, it spawns
    // at once and waits 4 and 1.
    if (moveTime < interval) co_await engine::WaitForSeconds(interval - moveTime);
    std::erase(heldSeats_, seat);
    if (!SpawnCustomer(entrance, exit, seat, orders.orders[seated])) {
      // Spawning stopped while the seat was held for this customer.
      if (seat) freeSeats.push_back(seat);
      break;
    }
    ++seated;
    co_await engine::WaitForSeconds(std::min(moveTime, interval) - 1);
    co_await engine::WaitForSeconds(1);
  }
  // GameController watches this flag to start the next wave of a time-limited level.
  isWorking = false;
}

CustomerController* CustomerFactory::SpawnCustomer(engine::SceneNode spawnPosition, engine::SceneNode exitPos,
                                                   engine::SceneNode seat, const std::vector<int>& productIds) {
  if (!isWorking || customerIds.empty()) return nullptr;
  std::vector<int> candidates;
  for (int id : customerIds) {
    const bool onScreen =
        std::any_of(activeCustomers.begin(), activeCustomers.end(),
                    [id](const engine::Ref<CustomerController>& c) { return c && c->customerId == id; });
    if (!onScreen) candidates.push_back(id);
  }
  // Kinds already on screen are avoided until every kind is present; then any may repeat.
  if (candidates.empty()) candidates = customerIds;
  const int kind = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];

  std::erase_if(customersPool, [](const engine::Ref<CustomerController>& c) { return !c; });
  for (auto it = customersPool.begin(); it != customersPool.end(); ++it) {
    if ((*it)->customerId != kind) continue;
    // The pointer is taken before the erase, which invalidates the iterator.
    CustomerController* customer = it->get();
    customersPool.erase(it);
    activeCustomers.emplace_back(customer);
    customer->Init(spawnPosition, exitPos, seat, productIds, isPuddingActive, isEvent);
    return customer;
  }
  // Searched from the back, so the last template with this customerId is the one copied.
  for (auto it = customerTemplates.rbegin(); it != customerTemplates.rend(); ++it) {
    if (!*it || (*it)->customerId != kind) continue;
    CustomerController* customer = (*it)->Spawn(spawnPosition, exitPos, seat, productIds, isPuddingActive, isEvent);
    activeCustomers.emplace_back(customer);
    return customer;
  }
  return nullptr;
}

void CustomerFactory::DisposeCustomer(CustomerController* customer) {
  if (!customer) return;
  if (std::find(customersPool.begin(), customersPool.end(), customer) == customersPool.end())
    customersPool.emplace_back(customer);
  // This changes activeCustomers, so a caller looping over customers who may leave needs its own
  // copy, as in StopSpawn.
  std::erase(activeCustomers, engine::Ref<CustomerController>(customer));
}

void CustomerFactory::ReleaseSeat(engine::SceneNode seat, CustomerController* /*customer*/) {
  // A second release of the same seat adds nothing; a duplicate entry would let two customers be
  // sent to one seat.
  if (seat && std::find(freeSeats.begin(), freeSeats.end(), seat) == freeSeats.end()) freeSeats.push_back(seat);
}

void CustomerFactory::AdoptCustomer(CustomerController* customer) {
  if (!customer) return;
  if (std::find(activeCustomers.begin(), activeCustomers.end(), customer) == activeCustomers.end())
    activeCustomers.emplace_back(customer);
  // Without this, SpawnLoop could give the adopted customer's seat to someone else.
  std::erase(freeSeats, customer->seatTarget);
}

bool CustomerFactory::CheckFood(int foodId) const {
  return std::any_of(activeCustomers.begin(), activeCustomers.end(),
                     [foodId](const engine::Ref<CustomerController>& c) { return c && c->CheckFood(foodId); });
}

// A stable sort: customers of equal patience keep their order.
void CustomerFactory::SortByPatience() {
  // Empty entries go first, because the comparison below reads both customers without a check.
  std::erase_if(activeCustomers, [](const engine::Ref<CustomerController>& c) { return !c; });
  std::stable_sort(activeCustomers.begin(), activeCustomers.end(),
                   [](const engine::Ref<CustomerController>& a, const engine::Ref<CustomerController>& b) {
                     return a->remainTime < b->remainTime;
                   });
}

void CustomerFactory::ServeFood(Food* food) {
  if (!food) return;
  // Of two customers who want the dish, with 4 and 9 seconds left, the one with 4 gets it.
  SortByPatience();
  for (const auto& customer : activeCustomers)
    if (customer->CheckFood(food->FoodId())) {
      customer->ServeFood(food);
      return;
    }
}

CustomerController* CustomerFactory::GetCustomerHasShortestWaitime() {
  // This reorders activeCustomers itself, so a call here is more than a lookup.
  SortByPatience();
  for (const auto& customer : activeCustomers)
    if (customer->isWaiting) return customer.get();
  return nullptr;
}

void CustomerFactory::OnPuddingActive() {
  // Starting the pudding effect also lets the next violation send its message again.
  isViolate = false;
  isPuddingActive = true;
  for (const auto& customer : activeCustomers)
    if (customer) customer->OnPuddingActive();
}

void CustomerFactory::OnPuddingDeactive() {
  isPuddingActive = false;
  for (const auto& customer : activeCustomers)
    if (customer) customer->OnPuddingDeactive();
}

void CustomerFactory::SendMessageOnCondition3Violate(engine::Vec3 customerPosstion) {
  // One message goes out until isViolate is cleared, however many customers leave unserved.
  if (isViolate) return;
  levelfx::Vibrate();
  isViolate = true;
  LevelDataController* levels = LevelDataController::Instance();
  const int condition = levels && levels->currentLevel ? levels->currentLevel->ConditionType() : 0;
  if (MessageManager* bus = MessageManager::Instance())
    bus->SendMessage(Message(BraskoMessageType::OnConditionViolate, {condition, customerPosstion}));
}
