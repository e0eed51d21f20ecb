/*
 * Hands out foods by id, reusing hidden ones before copying a template, and decides which
 * ingredient sets form a dish. Foods come back through DisposeFood, and SpawnFoodById resets their
 * place, scale and tap time before showing them.
 */
#include "level/FoodFactory.h"

#include <algorithm>
#include <numeric>

#include "level/SceneSingleton.h"

TV_REGISTER_BEHAVIOUR(FoodFactory);

FoodFactory* FoodFactory::instance = nullptr;

void FoodFactory::Awake() {
  if (!ClaimSceneInstance(instance, this)) return;
  foodsPool.clear();
  foodIds.clear();
  for (const auto& t : foodTemplates)
    if (t && std::find(foodIds.begin(), foodIds.end(), t->FoodId()) == foodIds.end()) foodIds.push_back(t->FoodId());
}

FoodFactory::~FoodFactory() { ReleaseSceneInstance(instance, this); }

void FoodFactory::OnDestroy() { ReleaseSceneInstance(instance, this); }

Food* FoodFactory::SpawnFoodById(int id, engine::SceneNode parent) {
  // Pooled foods go with their last parent when it is removed.
  std::erase_if(foodsPool, [](const engine::Ref<Food>& f) { return !f; });
  for (auto it = foodsPool.begin(); it != foodsPool.end(); ++it) {
    Food* food = it->get();
    if (food->FoodId() != id) continue;
    foodsPool.erase(it);
    engine::Object* o = food->gameObject();
    o->SetParent(parent.get(), false);
    o->SetLocalPosition({});
    o->SetLocalScale({1, 1, 1});
    // Otherwise a tap from the food's previous use could count as the first of a double tap.
    food->clickTimeStamp = Food::kNoTap;
    o->SetActive(true);
    return food;
  }
  for (const auto& t : foodTemplates)
    if (t && t->FoodId() == id) return t->Spawn(parent);
  return nullptr;
}

void FoodFactory::DisposeFood(Food* food) {
  if (food) foodsPool.emplace_back(food);
}

// For a template with id 7 listing 1, 2 and 4, those three ids give 7. The ids 3 and 4 also add up
// to 7, but 3 is not listed, so the answer is -1.
int FoodFactory::GetMergeFoodId(const std::vector<int>& ids) const {
  const int sum = std::accumulate(ids.begin(), ids.end(), 0);
  auto first = std::find_if(foodTemplates.begin(), foodTemplates.end(),
                            [sum](const engine::Ref<Food>& t) { return t && t->FoodId() == sum; });
  if (first == foodTemplates.end()) return -1;
  const std::vector<int>& listed = (*first)->IngredientIds();
  for (int id : ids)
    if (std::find(listed.begin(), listed.end(), id) == listed.end()) return -1;
  return sum;
}
