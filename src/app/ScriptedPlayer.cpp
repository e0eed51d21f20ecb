#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <iostream>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Pointer.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Button.h"
#include "level/CustomerFactory.h"
#include "level/FoodFactory.h"
#include "level/GameController.h"
#include "level/IngredientHolder.h"
#include "level/LevelQueries.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "stations/PizzaStations.h"
#include "stations/BatchMachine.h"
#include "stations/Dispensers.h"
#include "stations/HoldBurnMachine.h"
#include "stations/DispenserPlate.h"
#include "stations/RefillMachine.h"
#include "stations/VesselMachine.h"
#include "stations/CrabMachine.h"
#include "stations/HauChickenMachine.h"

TV_REGISTER_BEHAVIOUR(ScriptedPlayer);

namespace {

// A tap that changed nothing is not tried again on the same object for this long.
constexpr double kRestSeconds = 1.0;
// The condition under which throwing food away loses the level.
constexpr int kNoThrownFood = 2;

using Ingredients = std::vector<int>;

// The recipes of the level: a food id's ingredients, from the food factory's templates.
const Ingredients* RecipeOf(int foodId) {
  FoodFactory* foods = FoodFactory::Instance();
  if (!foods) return nullptr;
  for (const auto& t : foods->foodTemplates)
    if (t && t->FoodId() == foodId) return &t->IngredientIds();
  return nullptr;
}

// The food can still become the dish: all its ingredients are among the dish's.
bool LeadsTo(int foodId, int dish) {
  if (foodId == dish) return true;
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

// A drink leaves a plate on any tap without reaching anyone.
bool IsDrink(int foodId) {
  FoodFactory* foods = FoodFactory::Instance();
  if (!foods) return false;
  for (const auto& t : foods->foodTemplates)
    if (t && t->FoodId() == foodId) return dynamic_cast<const Coffee*>(t.get()) != nullptr;
  return false;
}

// What merging ingredient onto the food makes, or -1.
int MergeOf(int foodId, int ingredient) {
  const Ingredients* food = RecipeOf(foodId);
  FoodFactory* foods = FoodFactory::Instance();
  if (!food || !foods) return -1;
  Ingredients ids = *food;
  ids.push_back(ingredient);
  return foods->GetMergeFoodId(ids);
}

struct Need {
  int dish;
  float patience;
  bool covered = false;
};

// Every dish a waiting customer still wants, the least patient customer's first.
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

// The first need not yet taken that the food serves exactly, else one it can still become.
Need* Claim(std::vector<Need>& needs, int foodId) {
  for (auto& n : needs)
    if (!n.covered && n.dish == foodId) return n.covered = true, &n;
  for (auto& n : needs)
    if (!n.covered && LeadsTo(foodId, n.dish)) return n.covered = true, &n;
  return nullptr;
}

bool InPlay(const engine::Behaviour* b) { return b && b->gameObject() && b->gameObject()->activeInHierarchy(); }

int FoodOn(const ServePlateController* plate) { return plate->activeFood ? plate->activeFood->FoodId() : 0; }

bool HasTapArea(const engine::Object* o) {
  for (const auto& c : o->components())
    if (auto* area = dynamic_cast<engine::Collider2D*>(c.get()); area && area->enabled()) return true;
  return false;
}

template <class T>
std::vector<T*> InPlayOfType() {
  std::vector<T*> out;
  for (T* t : engine::Object::FindObjectsOfType<T>())
    if (InPlay(t)) out.push_back(t);
  return out;
}

// What to tap to reach a station: the station itself, or the tap area of the group it stands in.
engine::Object* StationTapArea(const Machine* station) {
  engine::Object* o = station->gameObject();
  if (HasTapArea(o)) return o;
  // A station of a group: the group's tap area lies somewhere under the group.
  for (engine::Object* group = o->parent(); group; group = group->parent()) {
    engine::Object* found = nullptr;
    engine::World::VisitSubtree(group, false, [&](engine::Object* child) {
      if (!found && child->activeInHierarchy() && !child->GetComponent<Machine>() && HasTapArea(child)) found = child;
    });
    if (found) return found;
  }
  return nullptr;
}

// What the station families' rules see of the level, and the tap they ask for.
struct Look {
  std::vector<Need>& needs;
  const std::vector<ServePlateController*>& plates;
  std::function<bool(const engine::Object*)> resting;
};
struct Plan {
  engine::Object* target;
  std::string why;
};

// Plates a station fills by itself: they are never free for a holder's
// station, and food nobody wants on them waits for its customer.
bool FedByItsStation(const ServePlateController* plate);
// Stations that start and fill their plates on their own rules below.
bool HasOwnRule(const Machine* station);
std::optional<Plan> WineTap(Look& look);
std::optional<Plan> MergingStationTap(Look& look);
std::optional<Plan> AsparagusTrayTap(Look& look, ServePlateController* plate, const Need& need);
std::optional<Plan> DispenserTap(Look& look);
std::optional<Plan> BatchStationTap(Look& look);
std::optional<Plan> SkewerPlateTap(Look& look);
std::optional<Plan> SelfRefillingTap(Look& look);
std::optional<Plan> VesselGlassTap(Look& look);
// The player's hands, for the rules of single station families below.
struct Fingers {
  std::function<void(engine::Object*, const std::string&, bool)> tap;
  std::function<bool(const engine::Object*)> resting;
};

bool ActOnSpits(std::vector<Need>& needs, std::vector<Machine*>& stations, bool mayThrow, const Fingers& hands);
bool StartRowStations(std::vector<Need>& needs, const Fingers& hands);

}  // namespace

void ScriptedPlayer::Update() {
  if (!engine::Pointer::idle()) {
    nextLookAt_ = engine::Time::unscaledTime() + reactionDelay;
    return;
  }
  if (engine::Time::unscaledTime() < nextLookAt_) return;
  if (ActOnTitle() || ActOnPanels() || ActInMenu() || ActInLevel())
    nextLookAt_ = engine::Time::unscaledTime() + reactionDelay;
}

void ScriptedPlayer::Tap(engine::Object* target, const std::string& why, bool twice) {
  engine::Log::Info("Autoplay: tapping " + target->Path() + " (" + why + ")");
  engine::Pointer::Tap(target);
  if (twice) engine::Pointer::Tap(target);
  ++taps;
  const double now = engine::Time::unscaledTime();
  std::erase_if(tappedAt_, [&](const auto& e) { return !e.first || !Resting(e.first.get()); });
  tappedAt_.emplace_back(target, now);
}

bool ScriptedPlayer::Resting(const engine::Object* o) const {
  const double now = engine::Time::unscaledTime();
  // Longer than the reaction delay, so that other taps come in between.
  const double rest = std::max(kRestSeconds, 2.0 * reactionDelay);
  return std::any_of(tappedAt_.begin(), tappedAt_.end(),
                     [&](const auto& e) { return e.first.get() == o && now - e.second <= rest; });
}

engine::Object* ScriptedPlayer::ButtonFor(const std::vector<std::string>& methods) {
  for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>()) {
    if (!InPlay(button) || !button->interactable) continue;
    for (const auto& binding : button->onClick.bindings)
      if (std::find(methods.begin(), methods.end(), binding.method) != methods.end()) return button->gameObject();
  }
  return nullptr;
}

bool ScriptedPlayer::ActOnPanels() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  if (!level) return false;
  if (pauseAt >= 0 && !paused_ && level->isPlaying && level->playTime >= pauseAt)
    if (engine::Object* pause = ButtonFor({"GameController.OnClickPause"})) {
      paused_ = true;
      Tap(pause, "pauses the level");
      return true;
    }
  if (!level->isEndGame) {
    // A continue offer is declined: the attempt ends as it stands.
    engine::Object* close = ButtonFor({"EndGameItemPanel.OnClickClose", "UseItemPanel.OnClickClose",
                                       "BuyOrWatchAdsItemPanel.OnClickClose", "FreeItemPanel.OnClickClaimFreeItem"});
    if (!close || Resting(close)) return false;
    Tap(close, "closes the continue offer");
    return true;
  }
  // The end step settles the result at once; the panels open a moment later.
  const bool won = level->isGameWin;
  if (reported_ != level->gameObject()) {
    reported_ = level->gameObject();
    std::string line = "Level " + std::to_string(level->levelData.chapter) + "_" + std::to_string(level->levelData.id) +
                       (won ? " won" : " lost") + ": gold " + std::to_string(level->totalGold);
    if (won)
      line += ", reward " + std::to_string(level->GetGoldsReward()) + " gold and " +
              std::to_string(level->levelData.GetRewardExperience()) + " experience";
    line += ", hearts " + std::to_string(level->totalHeart) + ", dishes served " +
            std::to_string(level->servedFoods.size());
    engine::Log::Info("Autoplay: " + line);
    std::cout << line << std::endl;
    return true;
  }
  if (!won || continued_ == level->gameObject()) return false;
  engine::Object* next = ButtonFor({"WinPanelController.OnClickContinue"});
  if (!next) return false;
  continued_ = level->gameObject();
  Tap(next, "goes on from the win panel");
  return true;
}

engine::Object* ScriptedPlayer::TapTargetOf(const Machine* station) { return StationTapArea(station); }

bool ScriptedPlayer::ActInLevel() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  if (!level || !level->isPlaying || engine::Time::timeScale() == 0) return false;
  const bool mayThrow = levelquery::CurrentConditionType() != kNoThrownFood;
  const Fingers hands{[this](engine::Object* o, const std::string& why, bool twice) { Tap(o, why, twice); },
                      [this](const engine::Object* o) { return Resting(o); }};
  if (ActOnPizzas(mayThrow)) return true;

  std::vector<Need> needs = WaitingNeeds();
  const auto plates = InPlayOfType<ServePlateController>();
  auto stations = InPlayOfType<Machine>();
  std::erase_if(stations, InPizzaChain);
  const auto toppings = InPlayOfType<ToppingIngredient>();
  const auto holders = InPlayOfType<IngredientHolder>();
  Look look{needs, plates, [this](const engine::Object* o) { return Resting(o); }};

  // A drink of a self-refilling station goes out through the station, which starts its next batch at once.
  if (auto plan = SelfRefillingTap(look)) return Tap(plan->target, plan->why), true;

  // What is on the plates: served now, topped next, or in the way.
  struct PlatePlan {
    ServePlateController* plate;
    const Need* need;
  };
  std::vector<PlatePlan> onPlates;
  ServePlateController* freePlate = nullptr;
  for (ServePlateController* p : plates) {
    if (!FoodOn(p)) {
      if (!freePlate && !FedByItsStation(p)) freePlate = p;
      continue;
    }
    onPlates.push_back({p, Claim(needs, FoodOn(p))});
  }
  for (const auto& [plate, need] : onPlates)
    if (need && need->dish == FoodOn(plate) && !IsDrink(FoodOn(plate)) && !Resting(plate->gameObject()))
      return Tap(plate->gameObject(), "serves " + std::to_string(need->dish)), true;

  if (auto plan = WineTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = MergingStationTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = SkewerPlateTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = VesselGlassTap(look)) return Tap(plan->target, plan->why), true;
  if (ActOnSpits(needs, stations, mayThrow, hands)) return true;

  // Ready food goes on to a plate or a customer; burned food goes to the bin.
  for (Machine* m : stations) {
    const Need* need = m->state == MachineStates::Completed ? Claim(needs, m->foodId) : nullptr;
    engine::Object* target = TapTargetOf(m);
    if (!target || Resting(target)) continue;
    if (m->state == MachineStates::Burned && mayThrow) return Tap(target, "throws burned food away", true), true;
    if (m->state != MachineStates::Completed || HasOwnRule(m)) continue;
    // Wanted food goes on; food nobody waits for only makes room on a plate
    // before it burns (a drink waits on its station and never burns).
    const bool wanted = need && (need->dish == m->foodId || freePlate);
    if (wanted || (freePlate && !IsDrink(m->foodId)))
      return Tap(target, "takes " + std::to_string(m->foodId) + " off the station"), true;
  }

  // Toppings onto the plates whose food leads to a dish someone waits for.
  for (const auto& [plate, need] : onPlates) {
    if (!need || need->dish == FoodOn(plate)) continue;
    for (ToppingIngredient* t : toppings) {
      if (!t->isIngredientUnlocked || Resting(t->gameObject())) continue;
      const int made = MergeOf(FoodOn(plate), t->foodId);
      if (made < 0 || !LeadsTo(made, need->dish)) continue;
      // The tray tops the first plate that takes it, which must be this one.
      ServePlateController* first = nullptr;
      for (const auto& p : t->plates)
        if (InPlay(p.get()) && FoodOn(p.get()) && MergeOf(FoodOn(p.get()), t->foodId) >= 0) {
          first = p.get();
          break;
        }
      if (first != plate) continue;
      return Tap(t->gameObject(), "tops " + std::to_string(FoodOn(plate)) + " for " + std::to_string(need->dish)), true;
    }
    if (auto plan = AsparagusTrayTap(look, plate, *need)) return Tap(plan->target, plan->why), true;
  }

  // Food under way counts for the dishes it leads to.
  for (Machine* m : stations)
    if (m->state == MachineStates::Working) Claim(needs, m->foodId);

  if (auto plan = DispenserTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = BatchStationTap(look)) return Tap(plan->target, plan->why), true;
  if (StartRowStations(needs, hands)) return true;

  // A new base for the most impatient dish nothing is made for yet.
  for (const Need& n : needs) {
    if (n.covered) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const int base = recipe && !recipe->empty() ? recipe->front() : n.dish;
    for (IngredientHolder* h : holders) {
      if (h->id != base || !h->isIngredientUnlocked || Resting(h->gameObject())) continue;
      const bool free = std::any_of(h->machines.begin(), h->machines.end(), [](const engine::Ref<Machine>& m) {
        return InPlay(m.get()) && m->state == MachineStates::Standby;
      });
      if (free) return Tap(h->gameObject(), "starts " + std::to_string(base) + " for " + std::to_string(n.dish)), true;
    }
  }

  // With every plate taken by food nobody waits for, one of them makes room.
  const bool waiting = std::any_of(needs.begin(), needs.end(), [](const Need& n) { return !n.covered; }) ||
                       std::any_of(stations.begin(), stations.end(),
                                   [](const Machine* m) { return m->state == MachineStates::Completed; });
  if (!freePlate && waiting && mayThrow)
    for (const auto& [plate, need] : onPlates)
      if (!need && !FedByItsStation(plate) && !Resting(plate->gameObject()))
        return Tap(plate->gameObject(), "throws unwanted " + std::to_string(FoodOn(plate)) + " away", true), true;
  return false;
}

namespace {

// The oven is the pizzeria's bottleneck: a pizza under way is made for the
// order it can still become with the most toppings; among equals, the one
// it already is, then the most impatient customer's.
Need* ClaimRichest(std::vector<Need>& needs, int foodId) {
  Need* best = nullptr;
  size_t most = 0;
  for (auto& n : needs) {
    if (n.covered || !LeadsTo(foodId, n.dish)) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const size_t size = recipe ? recipe->size() : 1;
    if (!best || size > most || (size == most && n.dish == foodId && best->dish != foodId)) best = &n, most = size;
  }
  if (best) best->covered = true;
  return best;
}

}  // namespace

bool ScriptedPlayer::InPizzaChain(const Machine* m) {
  return dynamic_cast<const PizzaPlateController*>(m) || dynamic_cast<const PizzaMachineController*>(m);
}

bool ScriptedPlayer::ActOnPizzas(bool mayThrow) {
  const auto slots = InPlayOfType<PizzaMachineController>();
  const auto plates = InPlayOfType<PizzaPlateController>();
  if (slots.empty() && plates.empty()) return false;
  std::vector<Need> needs = WaitingNeeds();

  // Baked pizzas first: they burn.
  bool slotReady = false;
  for (PizzaMachineController* slot : slots) {
    slotReady = slotReady || slot->IsMachineReady();
    if (!slot->activeFood) continue;
    const int pizza = slot->idFoodActive;
    const bool wanted =
        std::any_of(needs.begin(), needs.end(), [&](const Need& n) { return !n.covered && n.dish == pizza; });
    if (slot->state == MachineStates::Working || (slot->state == MachineStates::Completed && wanted)) {
      for (auto& n : needs)
        if (!n.covered && n.dish == pizza) {
          n.covered = true;
          break;
        }
    }
    if (Resting(slot->gameObject()) || !slot->isPlaying) continue;
    if (slot->state == MachineStates::Completed && wanted)
      return Tap(slot->gameObject(), "serves pizza " + std::to_string(pizza)), true;
    if (mayThrow && (slot->state == MachineStates::Burned || (slot->state == MachineStates::Completed && !wanted)))
      return Tap(slot->gameObject(), "throws pizza " + std::to_string(pizza) + " away", true), true;
  }

  // Pizzas on the plates: into the oven when finished, else topped toward an order.
  struct PlatePlan {
    PizzaPlateController* plate;
    const Need* need;
  };
  std::vector<PlatePlan> onPlates;
  bool freePlate = false;
  for (PizzaPlateController* p : plates) {
    if (!p->activeFood) {
      freePlate = true;
      continue;
    }
    onPlates.push_back({p, ClaimRichest(needs, p->activeFood->FoodId())});
  }
  for (const auto& [plate, need] : onPlates)
    if (need && need->dish == plate->idFood && slotReady && !Resting(plate->gameObject()))
      return Tap(plate->gameObject(), "bakes " + std::to_string(plate->idFood)), true;
  for (const auto& [plate, need] : onPlates) {
    if (!need || need->dish == plate->idFood) continue;
    const int food = plate->activeFood->FoodId();
    for (ToppingIngredientPizza* t : InPlayOfType<ToppingIngredientPizza>()) {
      if (!t->isIngredientUnlocked || Resting(t->gameObject())) continue;
      const int made = MergeOf(food, t->foodId);
      if (made < 0 || !LeadsTo(made, need->dish)) continue;
      // The tray tops the first shown plate that takes it, which must be this one.
      PizzaPlateController* first = nullptr;
      for (const auto& p : t->plates)
        if (InPlay(p.get()) && p->activeFood && MergeOf(p->activeFood->FoodId(), t->foodId) >= 0) {
          first = p.get();
          break;
        }
      if (first != plate) continue;
      return Tap(t->gameObject(), "tops " + std::to_string(food) + " for " + std::to_string(need->dish)), true;
    }
  }
  // Every plate holding a pizza nobody waits for: one of them makes room through the oven.
  const bool waiting = std::any_of(needs.begin(), needs.end(), [](const Need& n) { return !n.covered; });
  if (!freePlate && waiting && slotReady && mayThrow)
    for (const auto& [plate, need] : onPlates)
      if (!need && !Resting(plate->gameObject()))
        return Tap(plate->gameObject(), "makes room: " + std::to_string(plate->idFood) + " into the oven"), true;
  return false;
}
// ------------------------------------------------------------------------------------------------
// The station families' rules.

namespace {

int BaseOf(int dish) {
  const Ingredients* recipe = RecipeOf(dish);
  return recipe && !recipe->empty() ? recipe->front() : dish;
}

template <class Station>
bool FeedsPlate(const Station* station, const ServePlateController* plate) {
  return std::any_of(station->plates.begin(), station->plates.end(),
                     [&](const engine::Ref<ServePlateController>& p) { return p.get() == plate; });
}

bool FedByItsStation(const ServePlateController* plate) {
  for (BatchMachine* m : engine::Object::FindObjectsOfType<BatchMachine>())
    if (FeedsPlate(m, plate)) return true;
  for (RefillMachine* m : engine::Object::FindObjectsOfType<RefillMachine>())
    if (FeedsPlate(m, plate)) return true;
  return false;
}

bool HasOwnRule(const Machine* station) {
  // A vessel puts its drinks on its plates by itself; a tap on it would only drop the pour.
  return dynamic_cast<const MergingMachine*>(station) || dynamic_cast<const BatchMachine*>(station) ||
         dynamic_cast<const RefillMachine*>(station) || dynamic_cast<const VesselMachine*>(station);
}

// The wine station serves its full glasses itself, also while it works on the next batch.
std::optional<Plan> WineTap(Look& look) {
  for (WineMachine* wine : InPlayOfType<WineMachine>()) {
    const size_t level = std::min(static_cast<size_t>(std::max(wine->machineLevel, 0)), wine->foods.size());
    const bool full = std::any_of(wine->foods.begin(), wine->foods.begin() + static_cast<std::ptrdiff_t>(level),
                                  [](const engine::Ref<Food>& glass) { return glass != nullptr; });
    engine::Object* target = StationTapArea(wine);
    if (!full || !target || look.resting(target)) continue;
    for (auto& n : look.needs)
      if (!n.covered && n.dish == wine->foodId) {
        n.covered = true;
        return Plan{target, "serves " + std::to_string(n.dish) + " from the wine station"};
      }
  }
  return std::nullopt;
}

// A holder's station that merges its ingredient onto the food of a plate:
// started while a plate's food waits for that ingredient, and tapped once
// done onto the first plate that takes it.
std::optional<Plan> MergingStationTap(Look& look) {
  const auto stations = InPlayOfType<MergingMachine>();
  for (MergingMachine* m : stations) {
    if (m->state != MachineStates::Completed) continue;
    engine::Object* target = StationTapArea(m);
    if (!target || look.resting(target)) continue;
    for (const auto& plate : m->plates) {
      if (!InPlay(plate.get()) || !FoodOn(plate.get())) continue;
      const int made = MergeOf(FoodOn(plate.get()), m->foodId);
      if (made < 0) continue;
      if (std::any_of(look.needs.begin(), look.needs.end(), [&](const Need& n) { return LeadsTo(made, n.dish); }))
        return Plan{target, "puts " + std::to_string(m->foodId) + " onto " + std::to_string(FoodOn(plate.get()))};
      break;  // the station merges onto this plate first
    }
  }
  // Plates whose food waits for a merged ingredient, against the stations already making it.
  std::map<int, int> waiting, underway;
  for (ServePlateController* plate : look.plates) {
    if (!FoodOn(plate)) continue;
    for (const Need& n : look.needs) {
      if (n.dish == FoodOn(plate) || !LeadsTo(FoodOn(plate), n.dish)) continue;
      for (MergingMachine* m : stations) {
        const int made = MergeOf(FoodOn(plate), m->foodId);
        if (made >= 0 && LeadsTo(made, n.dish) && FeedsPlate(m, plate)) {
          ++waiting[m->foodId];
          break;
        }
      }
      break;
    }
  }
  for (MergingMachine* m : stations)
    if (m->state == MachineStates::Working || m->state == MachineStates::Completed) ++underway[m->foodId];
  for (IngredientHolder* h : InPlayOfType<IngredientHolder>()) {
    if (!h->isIngredientUnlocked || look.resting(h->gameObject()) || waiting[h->id] <= underway[h->id]) continue;
    const bool free = std::any_of(h->machines.begin(), h->machines.end(), [](const engine::Ref<Machine>& m) {
      return InPlay(m.get()) && dynamic_cast<MergingMachine*>(m.get()) && m->state == MachineStates::Standby;
    });
    if (free) return Plan{h->gameObject(), "starts " + std::to_string(h->id) + " for a waiting plate"};
  }
  return std::nullopt;
}

// The asparagus tray merges its ingredient onto the first plate whose food takes it.
std::optional<Plan> AsparagusTrayTap(Look& look, ServePlateController* plate, const Need& need) {
  for (AsparagusIngredientPlate* tray : InPlayOfType<AsparagusIngredientPlate>()) {
    if (!tray->isIngredientUnlocked || look.resting(tray->gameObject())) continue;
    const int made = MergeOf(FoodOn(plate), tray->foodId);
    if (made < 0 || !LeadsTo(made, need.dish)) continue;
    ServePlateController* first = nullptr;
    for (const auto& p : tray->plates)
      if (InPlay(p.get()) && FoodOn(p.get()) && MergeOf(FoodOn(p.get()), tray->foodId) >= 0) {
        first = p.get();
        break;
      }
    if (first == plate)
      return Plan{tray->gameObject(), "adds " + std::to_string(tray->foodId) + " for " + std::to_string(need.dish)};
  }
  return std::nullopt;
}

// A station that puts the base of a dish on its own empty plates when tapped: tapped for the
// first dish nothing is made for yet whose base it makes, while it is ready (its tap target
// is then not null) and one of its plates is empty.
template <class Station>
std::optional<Plan> BaseTap(Look& look, engine::Object* (*ready)(Station*), const std::string& what) {
  for (Need& n : look.needs) {
    if (n.covered) continue;
    for (Station* station : InPlayOfType<Station>()) {
      if (station->foodId != BaseOf(n.dish)) continue;
      const bool empty =
          std::any_of(station->plates.begin(), station->plates.end(),
                      [](const engine::Ref<ServePlateController>& p) { return InPlay(p.get()) && !p->activeFood; });
      engine::Object* target = empty ? ready(station) : nullptr;
      if (!target || look.resting(target)) continue;
      n.covered = true;
      return Plan{target, what + std::to_string(station->foodId) + " for " + std::to_string(n.dish)};
    }
  }
  return std::nullopt;
}

std::optional<Plan> DispenserTap(Look& look) {
  return BaseTap<BunMachine>(
      look, [](BunMachine* d) { return d->isIngredientUnlocked ? d->gameObject() : nullptr; }, "puts out ");
}

std::optional<Plan> BatchStationTap(Look& look) {
  return BaseTap<BatchMachine>(
      look,
      [](BatchMachine* m) {
        return m->isMachineUnlock && m->state == MachineStates::Standby ? StationTapArea(m) : nullptr;
      },
      "starts a batch of ");
}

// Skewers wait in the skewer plate's own slots and leave it one per tap.
std::optional<Plan> SkewerPlateTap(Look& look) {
  for (YakitoriServePlateController* plate : InPlayOfType<YakitoriServePlateController>()) {
    if (look.resting(plate->gameObject()) || !HasTapArea(plate->gameObject())) continue;
    for (const auto& skewer : plate->YakiFoods)
      for (auto& n : look.needs)
        if (skewer && !n.covered && n.dish == skewer->FoodId()) {
          n.covered = true;
          return Plan{plate->gameObject(), "serves a skewer of " + std::to_string(n.dish)};
        }
  }
  return std::nullopt;
}

// A self-refilling station's tap serves its first plate that holds anything
// and starts the next batch: worth it when that plate holds the plain drink
// someone waits for (a topped one is served by a tap on its plate).
std::optional<Plan> SelfRefillingTap(Look& look) {
  for (RefillMachine* station : InPlayOfType<RefillMachine>()) {
    engine::Object* target = station->gameObject();
    if (look.resting(target) || !HasTapArea(target) || !target->GetComponent<engine::TapEvents>()) continue;
    const auto first = std::find_if(station->plates.begin(), station->plates.end(),
                                    [](const engine::Ref<ServePlateController>& p) { return p && p->activeFood; });
    if (first == station->plates.end() || FoodOn(first->get()) != station->foodId) continue;
    for (auto& n : look.needs)
      if (!n.covered && n.dish == station->foodId) {
        n.covered = true;
        return Plan{target, "serves " + std::to_string(n.dish) + " from its station"};
      }
  }
  return std::nullopt;
}

// The shaker's glasses are plates of their own, served by a tap on the glass
// (a tap on the shaker would start its pour over); the tea pot's cups are
// ordinary plates.
std::optional<Plan> VesselGlassTap(Look& look) {
  for (CocktailPlateController* glass : InPlayOfType<CocktailPlateController>()) {
    if (!glass->activeFood || look.resting(glass->gameObject()) || !HasTapArea(glass->gameObject())) continue;
    const int drink = glass->activeFood->FoodId();
    for (auto& n : look.needs)
      if (!n.covered && n.dish == drink) {
        n.covered = true;
        return Plan{glass->gameObject(), "serves " + std::to_string(drink) + " from its glass"};
      }
  }
  return std::nullopt;
}

// The spits serve their raw food straight to a customer: ready food someone
// waits for is tapped, burned food thrown away, food under way counts. The
// food on a spit is its idCheck, not its foodId, so the spits leave the
// general station rules.
bool ActOnSpits(std::vector<Need>& needs, std::vector<Machine*>& stations, bool mayThrow, const Fingers& hands) {
  std::vector<HauChickenMachineController*> spits;
  std::erase_if(stations, [&](Machine* m) {
    auto* spit = dynamic_cast<HauChickenMachineController*>(m);
    if (spit) spits.push_back(spit);
    return spit != nullptr;
  });
  for (HauChickenMachineController* spit : spits) {
    engine::Object* target = spit->gameObject();
    const bool ready = spit->state == MachineStates::Completed && spit->activeFood;
    if (spit->state == MachineStates::Working) Claim(needs, spit->idCheck);
    const Need* need = ready ? Claim(needs, spit->idCheck) : nullptr;
    if (hands.resting(target)) continue;
    if (spit->state == MachineStates::Burned && mayThrow)
      return hands.tap(target, "throws burned food away", true), true;
    if (need && need->dish == spit->idCheck)
      return hands.tap(target, "serves " + std::to_string(spit->idCheck) + " from the spit", false), true;
  }
  return false;
}

// The crab tray and the spits' trays start a row's first usable free slot.
bool StartRowStations(std::vector<Need>& needs, const Fingers& hands) {
  for (const Need& n : needs) {
    if (n.covered) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const int base = recipe && !recipe->empty() ? recipe->front() : n.dish;
    for (IngredientKingCrabController* tray : InPlayOfType<IngredientKingCrabController>()) {
      if (tray->id != base || !tray->isIngredientUnlocked || hands.resting(tray->gameObject())) continue;
      const bool free = std::any_of(tray->machines.begin(), tray->machines.end(), [](const auto& slot) {
        return slot && slot->isUnlock && slot->state == MachineStates::Standby;
      });
      if (free) return hands.tap(tray->gameObject(), "starts a crab for " + std::to_string(n.dish), false), true;
    }
    for (IngredientHauChicken* tray : InPlayOfType<IngredientHauChicken>()) {
      if (tray->id != base || !tray->isIngredientUnlocked || hands.resting(tray->gameObject())) continue;
      const bool free = std::any_of(tray->machines.begin(), tray->machines.end(), [](const auto& spit) {
        return spit && spit->isUnlock && spit->idCheck == HauChickenMachineController::kEmpty;
      });
      if (free) return hands.tap(tray->gameObject(), "puts " + std::to_string(base) + " on a spit", false), true;
    }
  }
  return false;
}

}  // namespace
