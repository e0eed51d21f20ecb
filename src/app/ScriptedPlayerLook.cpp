// What the scripted player sees of a level: the dishes the waiting customers
// want, the recipes that lead to them, what the plates hold and where a
// station is tapped.
#include "app/ScriptedPlayerRules.h"

#include <algorithm>
#include <vector>

#include "engine/World.h"
#include "engine/input/Collider2D.h"
#include "level/CustomerFactory.h"
#include "level/Food.h"
#include "level/FoodFactory.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"

namespace autoplay {

// Searches the templates in order and returns a pointer into the matching one, so the caller
// doesn't own it; null means no factory or no such food.
const Ingredients* RecipeOf(int foodId) {
  FoodFactory* foods = FoodFactory::Instance();
  if (!foods) return nullptr;
  for (const auto& t : foods->foodTemplates)
    if (t && t->FoodId() == foodId) return &t->IngredientIds();
  return nullptr;
}

// True when the food's ingredients, counted with repeats, are all in the dish's recipe. A food
// leads to itself even without a recipe, but never to a dish with a lower id.
bool LeadsTo(int foodId, int dish) {
  if (foodId == dish) return true;
  const Ingredients* food = RecipeOf(foodId);
  const Ingredients* target = RecipeOf(dish);
  if (!food || !target || foodId > dish) return false;
  Ingredients rest = *target;
  for (int id : *food) {
    auto it = std::find(rest.begin(), rest.end(), id);
    if (it == rest.end()) return false;
    // Each match is used up: a food of {1, 1} does not lead to a dish of {1, 2}, because the
    // second 1 finds nothing left.
    rest.erase(it);
  }
  return true;
}

bool IsDrink(int foodId) {
  FoodFactory* foods = FoodFactory::Instance();
  if (!foods) return false;
  for (const auto& t : foods->foodTemplates)
    if (t && t->FoodId() == foodId) return dynamic_cast<const Coffee*>(t.get()) != nullptr;
  return false;
}

// Looks up the food's recipe with the ingredient appended; callers read a negative result as no
// merge.
int MergeOf(int foodId, int ingredient) {
  const Ingredients* food = RecipeOf(foodId);
  FoodFactory* foods = FoodFactory::Instance();
  if (!food || !foods) return -1;
  Ingredients ids = *food;
  ids.push_back(ingredient);
  return foods->GetMergeFoodId(ids);
}

int BaseOf(int dish) {
  const Ingredients* recipe = RecipeOf(dish);
  return recipe && !recipe->empty() ? recipe->front() : dish;
}

// One need per ordered dish, so a dish ordered twice must be claimed twice. The stable sort puts
// the least time left first and keeps ties in customer order.
std::vector<Need> WaitingNeeds() {
  std::vector<Need> needs;
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!customers) return needs;
  for (const auto& c : customers->activeCustomers)
    if (c && c->isWaiting && !c->isLeaving)
      for (int dish : c->foodOrders) needs.push_back({dish, c->remainTime});
  std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.patience < b.patience; });
  return needs;
}

// Exact orders go first: with needs 12 and 5, food 5 covers the 5 even if it could become 12. The
// result points into the vector, which must not grow or be reordered while it is in use.
Need* Claim(std::vector<Need>& needs, int foodId) {
  for (auto& n : needs)
    if (!n.covered && n.dish == foodId) return n.covered = true, &n;
  for (auto& n : needs)
    if (!n.covered && LeadsTo(foodId, n.dish)) return n.covered = true, &n;
  return nullptr;
}

bool InPlay(const engine::Behaviour* b) { return b && b->gameObject() && b->gameObject()->activeInHierarchy(); }

// 0 stands for an empty plate, and callers test it as false.
int FoodOn(const ServePlateController* plate) { return plate->activeFood ? plate->activeFood->FoodId() : 0; }

bool HasTapArea(const engine::Object* o) {
  for (const auto& c : o->components())
    if (auto* area = dynamic_cast<engine::Collider2D*>(c.get()); area && area->enabled()) return true;
  return false;
}

engine::Object* StationTapArea(const Machine* station) {
  engine::Object* o = station->gameObject();
  if (HasTapArea(o)) return o;
  // A station of a group: the group's tap area lies somewhere under the group.
  for (engine::Object* group = o->parent(); group; group = group->parent()) {
    engine::Object* found = nullptr;
    engine::World::VisitSubtree(group, false, [&](engine::Object* child) {
      // Children that are machines are skipped, so a neighbouring station's own area is not taken
      // for the group's; the first hit is kept.
      if (!found && child->activeInHierarchy() && !child->GetComponent<Machine>() && HasTapArea(child)) found = child;
    });
    if (found) return found;
  }
  return nullptr;
}

}  // namespace autoplay
