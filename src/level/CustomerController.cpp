/*
 * Runs a customer's visit as a coroutine: Life walks it to the seat, shows the order, waits and
 * walks it out. Waiting checks remainTime and foodOrders every frame, so other methods steer it
 * through those two: Serving removes orders and adds patience, while pudding and ice cream refill
 * it. foodOrders holds what is still owed; activeProducts holds the icons on the board and may lag
 * behind it. Init resets all of this for a reused customer, and StopCustomer replaces the running
 * sequence with Leaving.
 */
#include "level/CustomerController.h"

#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/CustomerFactory.h"
#include "level/Food.h"
#include "level/IceCreamItem.h"
#include "level/LevelQueries.h"
#include "level/PropFactory.h"
#include "level/ProductFactory.h"
#include "data/Message.h"
#include "data/MessageManager.h"

TV_REGISTER_BEHAVIOUR(CustomerController);

namespace {

constexpr int kDoubleCoin = 110000;

// Null without a current level. It is fetched again for each use rather than stored, so a change
// of level is picked up.
const LevelData* Level() {
  LevelDataController* levels = LevelDataController::Instance();
  return levels && levels->currentLevel ? &*levels->currentLevel : nullptr;
}

// 0 stands for no level and matches none of the objective types tested below.
int ObjectiveType() { return Level() ? Level()->ObjectiveType() : 0; }

void Send(Message message) {
  if (MessageManager* bus = MessageManager::Instance()) bus->SendMessage(message);
}

}  // namespace

// Init overwrites speed with the level's value, so the template's own is kept for levels that give
// none.
void CustomerController::Awake() { templateSpeed_ = speed; }

void CustomerController::Start() {
  // A tutorial customer starts its life here, with a fixed speed and 30 s of patience, and joins
  // the factory itself a frame later.
  if (isTut) {
    gameObject()->SetActive(true);
    speed = 2.75f;
    waitTime = 30;
    activeProducts.clear();
    TakeSeat(seatTarget);
    isUnderPuddingEffect = false;
    StartCoroutine(Life());
    StartCoroutine(JoinSpawner());
  }
  canUseIceCream = true;
  comboBar = engine::Object::FindObjectOfType<ComboBarController>();
  iceCreamItem = engine::Object::FindObjectOfType<IceCreamItem>();
  gameController = engine::Object::FindObjectOfType<GameController>();
}

engine::Routine CustomerController::JoinSpawner() {
  co_await engine::NextFrame();
  if (CustomerFactory* factory = CustomerFactory::Instance()) factory->AdoptCustomer(this);
}

// Uses this object as the template. The copy has no order or seat of its own until Init, which
// also starts its life.
CustomerController* CustomerController::Spawn(engine::SceneNode spawnPos, engine::SceneNode exitPos,
                                              engine::SceneNode target, const std::vector<int>& foods,
                                              bool isPuddingActive, bool event) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), nullptr);
  CustomerController* customer = copy->GetComponent<CustomerController>();
  customer->Init(spawnPos, exitPos, target, foods, isPuddingActive, event);
  return customer;
}

// The board, the icons and the slots belong to the seat, so they are fetched again whenever a
// customer is given one.
void CustomerController::TakeSeat(engine::SceneNode target) {
  animationController = gameObject()->GetComponent<CustomerAnimationController>();
  currentSeat = target ? target->GetComponent<SeatController>() : nullptr;
  if (!currentSeat) {
    engine::Log::Warning(gameObject()->Path() + ": the seat has no SeatController; the order is not shown");
    return;
  }
  productsPos = currentSeat->productsPos;
  orderBoard = currentSeat->orderBoard;
  heartIcon = currentSeat->heartIcon;
  tickIcon = currentSeat->tickIcon;
}

void CustomerController::Init(engine::SceneNode spawnPos, engine::SceneNode exitPos, engine::SceneNode target,
                              const std::vector<int>& foods, bool isPuddingActive, bool event) {
  // Ends what is left of an earlier visit; an old sequence would otherwise move the customer
  // alongside the new one.
  StopAllCoroutines();
  engine::Object* o = gameObject();
  seatTarget = target;
  exitTarget = exitPos;
  if (spawnPos) o->SetPosition(spawnPos->position());
  waitTimePercent = 1;
  o->SetActive(true);
  const LevelData* level = Level();
  // The lower bound matters because Waiting divides by waitTime. Without a level the present value
  // is kept.
  waitTime = std::max(kMinWaitTime, level ? static_cast<float>(level->GetCustomerWaitTime()) : waitTime);
  const float levelSpeed = level ? level->GetCustomerSpeed() : 0;
  speed = levelSpeed > 0 ? levelSpeed : templateSpeed_;
  foodOrders = foods;
  // A customer from the pool starts as clean as a new one.
  for (const auto& product : activeProducts)
    if (product) product->Dispose();
  activeProducts.clear();
  remainTime = 0;
  isWaiting = isLeaving = false;
  leftSeat_ = false;
  canUseIceCream = true;
  OnPuddingDeactive();
  TakeSeat(target);
  // Has to follow OnPuddingDeactive, which would remove the effect again, and the new waitTime,
  // which it copies into remainTime.
  if (isPuddingActive) OnPuddingActive();
  isEvent = event;
  StartCoroutine(Life());
}

// isWaiting is false on the way in and once leaving has begun, so food is refused then even if it
// is on the order.
bool CustomerController::CheckFood(int foodId) const {
  return isWaiting && std::find(foodOrders.begin(), foodOrders.end(), foodId) != foodOrders.end();
}

void CustomerController::ServeFood(Food* food) {
  if (!food) return;
  // Everything needed is read from the food now, so Serving can go on after the food itself has
  // been removed.
  StartCoroutine(Serving(food->FoodId(), food->gameObject()->position(), food->GetFoodValue(isEvent)));
}

void CustomerController::StopCustomer() {
  // A customer already on its way out finishes that walk. For others, a serving animation still in
  // progress is stopped together with the wait.
  if (isLeaving) return;
  remainTime = 0;
  StopAllCoroutines();
  StartCoroutine(Leaving());
}

// Fills patience and holds it there: Waiting takes no time off while isUnderPuddingEffect is set.
// An earlier effect is destroyed first, so that two do not pile up.
void CustomerController::OnPuddingActive() {
  if (puddingEffect) engine::Object::Destroy(puddingEffect.get());
  if (puddingEffectTemplate) {
    engine::Object* effect = engine::Object::Instantiate(puddingEffectTemplate.get(), gameObject(),
                                                         gameObject()->position() + engine::Vec3(0, 2, 0));
    effect->SetLocalEulerAngles({});
    effect->SetActive(true);
    puddingEffect = effect;
  }
  isUnderPuddingEffect = true;
  remainTime = waitTime;
}

void CustomerController::OnPuddingDeactive() {
  if (puddingEffect) engine::Object::Destroy(puddingEffect.get());
  puddingEffect = nullptr;
  isUnderPuddingEffect = false;
}

void CustomerController::OnIceCreamActive() {
  if (animationController) animationController->PlayAnimation("happy", true);
  // Arms the offer again, so a second fall below half patience can offer ice cream once more.
  canUseIceCream = true;
  remainTime = waitTime;
}

void CustomerController::OnUseSecondChance() {
  const LevelData* level = Level();
  waitTime = std::max(kMinWaitTime, level ? static_cast<float>(level->GetCustomerWaitTime()) : waitTime);
  remainTime = waitTime;
  isLeaving = false;
  isWaiting = true;
}

Product* CustomerController::GetFirstProductOrder() const {
  for (const auto& product : activeProducts)
    if (product && product->gameObject()->activeSelf()) return product.get();
  return nullptr;
}

engine::Object* CustomerController::GetProductPos(int index, int total) const {
  // Rows are order sizes and entries are seat slots, which keeps the icons centred: one takes slot
  // 2, two take 1 and 3, three take 0, 2 and 4. Index 1 of 2 reads row 1, entry 1, which is slot
  // 3. Orders of more than three get null.
  static const int kSlots[3][3] = {{2}, {1, 3}, {0, 2, 4}};
  if (total < 1 || total > 3 || index < 0 || index >= total) return nullptr;
  const size_t slot = static_cast<size_t>(kSlots[total - 1][index]);
  return slot < productsPos.size() ? productsPos[slot].get() : nullptr;
}

// True in levels 1 to 5 of chapter 1 while their stored state is 0. Waiting then keeps patience
// from running out.
bool CustomerController::ProtectedPlay() const {
  const LevelData* level = Level();
  DataController* hub = DataController::Instance();
  return level && hub && level->chapter == 1 && level->id >= 1 && level->id <= 5 &&
         hub->GetLevelState(level->chapter, level->id) == 0;
}

engine::Routine CustomerController::Life() {
  co_await Seating();
  co_await Waiting();
  co_await Leaving();
}

engine::Routine CustomerController::WalkTo(engine::SceneNode target) {
  if (!target) co_return;
  engine::Object* o = gameObject();
  // The walk ends within 0.1 of the target along x, as the squared gap is compared with 0.01; the
  // other axes are not tested.
  do {
    const engine::Vec3 to = target->position();
    const engine::Vec3 from = o->position();
    const float step = speed * engine::Time::deltaTime();
    const float distance = engine::Vec3::Distance(from, to);
    // The last step lands exactly on the target instead of passing it: with a step of 0.275 and
    // 0.2 to go, the customer is put at the target. The test for 0 keeps the division away from a
    // zero distance.
    o->SetPosition(distance <= step || distance == 0 ? to : from + (to - from) * (step / distance));
    co_await engine::NextFrame();
    // The target may have gone during the frame's wait, and the loop condition reads it.
    if (!target) co_return;
  } while (std::pow(o->position().x - target->position().x, 2.0f) > 0.01f);
}

engine::Routine CustomerController::Seating() {
  isLeaving = false;
  isWaiting = false;
  co_await engine::NextFrame();
  if (animationController) {
    // Chosen once from the side of the exit and not changed in Leaving, so the customer faces the
    // same way for the whole visit.
    animationController->SetSkeletonState(exitTarget && exitTarget->position().x < 0);
    animationController->PlayAnimation("move", true);
  }
  co_await WalkTo(seatTarget);
  if (tickIcon) tickIcon->SetActive(false);
  if (orderBoard) orderBoard->SetActive(true);
  if (currentSeat) currentSeat->UpdateWaitBar(1);
  if (heartIcon) {
    heartIcon->SetActive(true);
    // The heart is already switched on when its position is sent; for other objective types it is
    // hidden again at once.
    if (ObjectiveType() == 2) Send(Message(BraskoMessageType::HeartGoal, {heartIcon->position()}));
    else heartIcon->SetActive(false);
  }
  if (animationController) {
    animationController->PlayAnimation("idle", true);
    animationController->PlayAppearAudioClip();
  }
  if (currentSeat) currentSeat->Play("Appear");
  co_await engine::WaitForSeconds(0.3);

  // A tutorial customer can start with part of its patience: 30 s at a waitTimePercent of 0.5
  // leaves 15 s. Others start full.
  remainTime = waitTime * (isTut ? waitTimePercent : 1.0f);
  startWaitTimeStamp = static_cast<float>(engine::Time::time());
  isWaiting = true;
  ProductFactory* products = ProductFactory::Instance();
  const int total = static_cast<int>(foodOrders.size());
  for (int i = 0; i < total; ++i) {
    engine::Object* slot = GetProductPos(i, total);
    // Only the icon is skipped here. The food stays in foodOrders and still has to be served.
    if (!products || !slot) continue;
    Product* icon = products->SpawnProductById(foodOrders[static_cast<size_t>(i)], slot->position(), slot);
    if (!icon) continue;
    icon->PlayAppear();
    Send(Message(BraskoMessageType::OnFoodOrder, {icon->FoodId(), icon->gameObject()->position()}));
    activeProducts.emplace_back(icon);
  }
}

engine::Routine CustomerController::Waiting() {
  // Read once, so the protection holds for the whole wait.
  const bool protectedPlay = ProtectedPlay();
  while (true) {
    // The two ways out: patience used up, or nothing left to serve. Leaving tells them apart by
    // whether foodOrders is empty.
    if (remainTime <= 0 || foodOrders.empty()) break;
    if (!isUnderPuddingEffect) remainTime -= engine::Time::deltaTime();
    // Stays just above 0, so the check at the top of the loop cannot end the wait for lack of
    // patience.
    if (protectedPlay) remainTime = std::max(0.1f, remainTime);
    const float share = remainTime / waitTime;
    if (currentSeat) currentSeat->UpdateWaitBar(share);
    if (animationController) animationController->UpdateWaitingAnimation(share);
    if (share < 0.5f) {
      if (heartIcon) heartIcon->SetActive(false);
      // The flag is cleared before the offer is made, so it comes once per drop below half and not
      // on every frame.
      if (canUseIceCream) {
        canUseIceCream = false;
        if (iceCreamItem) iceCreamItem->CanUseIceCreamToCustomer(this);
      }
    } else if (heartIcon && !heartIcon->activeSelf() && ObjectiveType() == 2) {
      // Patience is back at half or more, for example after a dish, so the heart returns.
      heartIcon->SetActive(true);
    }
    co_await engine::NextFrame();
  }
  // Needs strictly more than half: with 30 s of patience, 16 s left earns a heart and 15 s does
  // not.
  if (foodOrders.empty() && remainTime / waitTime > 0.5f) GiveHeart();
}

void CustomerController::GiveHeart() {
  if (!gameController) return;
  // Told for every objective type; the flying heart below is for type 2 alone.
  gameController->OnCustomerGiveHeart();
  if (ObjectiveType() != 2) return;
  if (heartIcon) heartIcon->SetActive(false);
  PropFactory* props = PropFactory::Instance();
  if (!props || !heartIcon) return;
  engine::Ref<GameController> level = gameController;
  props->SpawnHeart(1, heartIcon->position(), gameController->objectiveIcon, [level] {
    if (level) level->ScaleObjecttiveIcon();
  });
}

engine::Routine CustomerController::Serving(int foodId, engine::Vec3 foodPosition, int value) {
  Send(Message(BraskoMessageType::OnFoodServed));
  // Removes one entry only, so an order with the same food twice keeps the other. This happens
  // before any wait, which means the order is settled while the dish is still flying.
  if (auto it = std::find(foodOrders.begin(), foodOrders.end(), foodId); it != foodOrders.end()) foodOrders.erase(it);
  // Doubled ahead of both uses, so the gold paid and the coins shown agree: a dish worth 10 gives
  // 20.
  if (levelquery::IsItemActive(kDoubleCoin)) value *= 2;
  if (gameController) gameController->IncreaseGold(value, false);
  engine::Ref<GameController> level = gameController;
  auto scaleIcon = [level] {
    if (level) level->ScaleObjecttiveIcon();
  };

  auto served = std::find_if(activeProducts.begin(), activeProducts.end(),
                             [foodId](const engine::Ref<Product>& p) { return p && p->FoodId() == foodId; });
  if (served != activeProducts.end()) {
    // Fixed before the wait, so the effect shows the length this dish made even if another is
    // served meanwhile. It is not wrapped: after a chain of 5 it is 6, which shows no effect.
    const int newCombo = (comboBar ? comboBar->combo : 0) + 1;
    engine::Ref<Product> icon = *served;
    // Taken off the list before its tween starts, so the tween's callback disposes of the icon and
    // Leaving does not do so again. The copied reference keeps it reachable.
    activeProducts.erase(served);
    if (gameController) gameController->OnFoodServed(foodId);
    engine::Object* slot = icon->gameObject()->parent();
    const engine::Vec3 slotPosition = slot ? slot->position() : icon->gameObject()->position();
    const engine::Vec3 iconPosition = icon->gameObject()->position();
    ProductFactory* products = ProductFactory::Instance();
    engine::Ref<Product> collected =
        products ? products->SpawnProductById(foodId, foodPosition + engine::Vec3(0, 0.2f, 0), slot) : nullptr;
    // Flight time grows with distance within narrow limits: 2 units take 0.2 s, while 5 units are
    // cut from 0.5 s to 0.23 s.
    const float d = std::clamp(engine::Vec3::Distance(foodPosition, iconPosition) / 10.0f, 0.15f, 0.23f);
    // Time and a random part keep the tween ids of two servings of the same food apart.
    const std::string suffix = std::to_string(foodId) + std::to_string(engine::Time::time()) + std::to_string(d) +
                               std::to_string(engine::Random::Range(0, 1000));
    engine::Tween::Scale(icon->gameObject(), 0.25f, d)
        .SetEase(engine::Ease::InQuint)
        .SetId("ServedProduct" + suffix)
        .OnComplete([icon] {
          if (icon) icon->Dispose();
        });
    if (collected) {
      collected->gameObject()->SetLocalScale({1, 1, 1});
      engine::Tween::Move(collected->gameObject(), iconPosition, d)
          .SetEase(engine::Ease::InQuad)
          .SetId("CollectedProduct" + suffix)
          .OnComplete([collected] {
            if (collected) collected->Dispose();
          });
      engine::Tween::Scale(collected->gameObject(), 0.25f, d)
          .SetEase(engine::Ease::InQuint)
          .SetId("CollectedProductScale" + suffix);
    }
    // The same length as the tweens, so the customer cheers as the dish arrives.
    co_await engine::WaitForSeconds(d);
    if (animationController) animationController->PlayAnimation("happy", true);
    if (comboBar)
      if (engine::Object* first = productsPos.empty() ? nullptr : productsPos[0].get())
        comboBar->SpawnComboEffect(first->position() + engine::Vec3(0, 0.2f, -0.1f), newCombo);
    if (ObjectiveType() == 3)
      if (PropFactory* props = PropFactory::Instance())
        props->SpawnDish(foodId, slotPosition, gameController ? gameController->objectiveIcon : nullptr, scaleIcon);
  }

  // Each dish that leaves something open gives back a fifth of waitTime, up to full: of 30 s, 10 s
  // left becomes 16 s. The last dish adds nothing, so it cannot lift the customer over the heart's
  // limit.
  if (!foodOrders.empty()) remainTime = std::min(remainTime + 0.2f * waitTime, waitTime);
  // Spreads the remaining icons for their new number: going from three to two, they move to slots
  // 1 and 3.
  const int remaining = static_cast<int>(activeProducts.size());
  for (int i = 0; i < remaining; ++i)
    if (activeProducts[static_cast<size_t>(i)])
      activeProducts[static_cast<size_t>(i)]->SetParent(GetProductPos(i, remaining));
  if (PropFactory* props = PropFactory::Instance())
    props->SpawnCoin(value, gameObject()->position() + engine::Vec3(0, 1, -1),
                     ObjectiveType() == 1 && gameController ? gameController->objectiveIcon : nullptr, scaleIcon);
}

engine::Routine CustomerController::Leaving() {
  isWaiting = false;
  isLeaving = true;
  // OnUseSecondChance clears isLeaving, so this sequence can start again for the same visit.
  // leftSeat_ is reset only in Init and keeps the seat's release and the level's counts from being
  // repeated.
  const bool firstLeave = !leftSeat_;
  leftSeat_ = true;
  CustomerFactory* factory = CustomerFactory::Instance();
  if (firstLeave && factory) factory->ReleaseSeat(seatTarget, this);
  const bool happy = foodOrders.empty();
  if (happy) {
    if (animationController) animationController->PlayHappyAudioClip();
    Send(Message(BraskoMessageType::OnOrderCompleted));
    co_await engine::WaitForSeconds(0.5);
    if (tickIcon) tickIcon->SetActive(true);
    co_await engine::WaitForSeconds(0.5);
  } else if (firstLeave && gameController && !gameController->isCheat && gameController->isPlaying) {
    // Reached with food still owed, on the first leave, during play and without the cheat.
    // Condition type 3 also reports the violation at a point above the customer.
    if (Level() && Level()->ConditionType() == 3 && factory)
      factory->SendMessageOnCondition3Violate(gameObject()->position() + engine::Vec3(0, 2, 0));
    gameController->OnCustomerUnserved();
  }
  for (const auto& product : activeProducts)
    if (product) product->Dispose();
  activeProducts.clear();
  // Called for satisfied and unsatisfied customers alike, after OnCustomerUnserved for the latter.
  if (firstLeave && gameController) gameController->OnCustomerServed();
  if (currentSeat) currentSeat->Play("Disappear");
  // Leaves the seat's Disappear animation a second before the board is switched off.
  co_await engine::WaitForSeconds(1);

  if (orderBoard) orderBoard->SetActive(false);
  if (animationController) animationController->PlayAnimation(happy ? "happy_out" : "move", true);
  co_await WalkTo(exitTarget);
  if (gameController) gameController->OnCustomerLeave();
  OnPuddingDeactive();
  if (factory) factory->DisposeCustomer(this);
  // Last: hiding the customer ends this sequence.
  gameObject()->SetActive(false);
}
