// What the scripted player sees of a level: the dishes the waiting customers
// want, the recipes that lead to them, what the plates hold and where a
// station is tapped.
#include "app/ScriptedPlayerRules.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/World.h"
#include "engine/input/Collider2D.h"
#include "level/CustomerFactory.h"
#include "level/Food.h"
#include "level/FoodFactory.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"

namespace autoplay {

namespace {

// The level's recipes as the food factory's templates give them, read once per
// tree version and food factory (the templates stay while their level is
// loaded), with the answers about them as they are asked: every look asks the
// same few over and over.
struct Recipes {
  uint64_t readAt = 0;
  const FoodFactory* factory = nullptr;
  struct Entry {
    Ingredients ingredients;
    bool drink = false;
  };
  std::unordered_map<int, Entry> byFood;  // the first template of each food id
  std::unordered_map<uint64_t, bool> leads;
  std::unordered_map<uint64_t, int> merges;
};

uint64_t Pair(int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); }

Recipes& Book() {
  static Recipes book;
  const FoodFactory* foods = FoodFactory::Instance();
  const uint64_t now = engine::World::treeVersion();
  if (book.readAt == now && book.factory == foods) return book;
  book.readAt = now;
  book.factory = foods;
  book.byFood.clear();
  book.leads.clear();
  book.merges.clear();
  if (foods)
    for (const auto& t : foods->foodTemplates)
      if (t) book.byFood.try_emplace(t->FoodId(), Recipes::Entry{t->IngredientIds(), dynamic_cast<const Coffee*>(t.get()) != nullptr});
  return book;
}

bool ComputeLeadsTo(int foodId, int dish) {
  const Ingredients* food = RecipeOf(foodId);
  const Ingredients* target = RecipeOf(dish);
  if (!food || !target || foodId > dish) return false;
  Ingredients rest = *target;
  for (int id : *food) {
    auto it = std::find(rest.begin(), rest.end(), id);
    if (it == rest.end()) return false;
    rest.erase(it);
  }
  return true;
}

int ComputeMergeOf(int foodId, int ingredient) {
  const Ingredients* food = RecipeOf(foodId);
  FoodFactory* foods = FoodFactory::Instance();
  if (!food || !foods) return -1;
  Ingredients ids = *food;
  ids.push_back(ingredient);
  return foods->GetMergeFoodId(ids);
}

}  // namespace

const Ingredients* RecipeOf(int foodId) {
  const Recipes& book = Book();
  const auto it = book.byFood.find(foodId);
  return it == book.byFood.end() ? nullptr : &it->second.ingredients;
}

bool LeadsTo(int foodId, int dish) {
  if (foodId == dish) return true;
  Recipes& book = Book();
  const auto [it, fresh] = book.leads.try_emplace(Pair(foodId, dish), false);
  if (fresh) it->second = ComputeLeadsTo(foodId, dish);
  return it->second;
}

bool IsDrink(int foodId) {
  const Recipes& book = Book();
  const auto it = book.byFood.find(foodId);
  return it != book.byFood.end() && it->second.drink;
}

int MergeOf(int foodId, int ingredient) {
  Recipes& book = Book();
  const auto [it, fresh] = book.merges.try_emplace(Pair(foodId, ingredient), -1);
  if (fresh) it->second = ComputeMergeOf(foodId, ingredient);
  return it->second;
}

int BaseOf(int dish) {
  const Ingredients* recipe = RecipeOf(dish);
  return recipe && !recipe->empty() ? recipe->front() : dish;
}

std::vector<Need> WaitingNeeds() {
  std::vector<Need> needs;
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!customers) return needs;
  needs.reserve(2 * customers->activeCustomers.size());
  for (const auto& ref : customers->activeCustomers)
    if (const CustomerController* c = ref.get(); c && c->isWaiting && !c->isLeaving)
      for (int dish : c->foodOrders) needs.push_back({dish, c->remainTime});
  // A handful of orders: a stable insertion sort, with no buffer to allocate.
  for (size_t i = 1; i < needs.size(); ++i)
    for (size_t j = i; j > 0 && needs[j].patience < needs[j - 1].patience; --j) std::swap(needs[j], needs[j - 1]);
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

int FoodOn(const ServePlateController* plate) {
  const Food* food = plate->activeFood.get();
  return food ? food->FoodId() : 0;
}

bool HasTapArea(const engine::Object* o) {
  for (const auto& c : o->components())
    if (IsA<engine::Collider2D>(c.get()) && static_cast<const engine::Behaviour*>(c.get())->enabled()) return true;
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
