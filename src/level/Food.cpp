/*
 * Implements how a food is copied, merged, served and thrown away. A tap first looks for a
 * customer who wants the food, then for a quick second tap, and otherwise just bounces it. Foods
 * that leave play go through DisposeFood into the factory's pool.
 */
#include "level/Food.h"

#include "data/DataController.h"
#include "data/EventDataController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/TrashBinController.h"

TV_REGISTER_BEHAVIOUR(ComonFood);
TV_REGISTER_BEHAVIOUR(Coffee);

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

Food* Food::Spawn(engine::SceneNode parent) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent.get());
  if (!copy) return nullptr;
  copy->SetLocalPosition({});
  copy->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  Food* food = copy->GetComponent<Food>();
  if (food) food->clickTimeStamp = kNoTap;
  return food;
}

// Hidden before it is handed over, as the factory expects; without a factory the object is
// destroyed.
void Food::DisposeFood() {
  gameObject()->SetActive(false);
  if (FoodFactory* factory = FoodFactory::Instance()) {
    factory->DisposeFood(this);
  } else {
    engine::Log::Warning("Food " + std::to_string(FoodId()) + ": no FoodFactory to take it back; it is removed");
    engine::Object::Destroy(gameObject());
  }
}

int Food::GetFoodValue(bool isEvent) const {
  if (isEvent) {
    if (EventDataController* hub = EventDataController::Instance()) return hub->GetFoodValue(*this);
  } else if (DataController* hub = DataController::Instance()) {
    return hub->GetFoodValue(*this);
  }
  return 0;
}

Food* ComonFood::MergeFood(int id) {
  FoodFactory* factory = FoodFactory::Instance();
  if (!factory) return nullptr;
  // The new ingredient joins the existing ones and the factory looks up the sum: ingredients 1 and
  // 2 with 4 added ask for dish 7.
  std::vector<int> ids = IngredientIds();
  ids.push_back(id);
  const int merged = factory->GetMergeFoodId(ids);
  if (merged == -1) return nullptr;
  Food* next = factory->SpawnFoodById(merged, gameObject()->parent());
  if (!next) return nullptr;
  // Given up only once the replacement exists, so a failed merge leaves this food in place.
  DisposeFood();
  return next;
}

bool ComonFood::OnClick() {
  CustomerFactory* customers = CustomerFactory::Instance();
  if (customers && customers->CheckFood(FoodId())) {
    // Serving comes before disposal because the customer is handed this very food.
    customers->ServeFood(this);
    DisposeFood();
    clickTimeStamp = Now();
    return true;
  }
  // A tap at 10.0 and another at 10.3 throw the food away; a second tap at 10.6 only bounces it.
  if (Now() - clickTimeStamp < kDoubleTapSeconds && !isToss) {
    if (isApplePie) {
      if (auto* bin = engine::Object::FindObjectOfType<TrashBinApplePie>()) bin->TossTrash(FoodId());
      else engine::Log::Warning("ComonFood: no TrashBinApplePie in the scene; the food is thrown away unreported");
    } else {
      if (auto* bin = engine::Object::FindObjectOfType<TrashBinController>()) bin->TossTrash(FoodId());
      else engine::Log::Warning("ComonFood: no TrashBinController in the scene; the food is thrown away unreported");
    }
    DisposeFood();
    clickTimeStamp = Now();
    return true;
  }
  Bounce();
  clickTimeStamp = Now();
  return false;
}

void ComonFood::Bounce() {
  if (auto* anim = gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
}

bool Coffee::OnClick() {
  DisposeFood();
  return true;
}
