// What the scripted player's files share: what it sees of a level (the waiting
// customers' dishes, the recipes, the plates) and the rules of the station
// families, one file each, that ScriptedPlayer::ActInLevel asks in turn. Only
// the player's own files include it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Object.h"

class Machine;
class ServePlateController;
class TutorialChain;
class UIView;

namespace engine {
class Button;
}

namespace autoplay {

using Ingredients = std::vector<int>;

// The recipes of the level: a food id's ingredients, from the food factory's templates.
const Ingredients* RecipeOf(int foodId);
// The food can still become the dish: all its ingredients are among the dish's.
bool LeadsTo(int foodId, int dish);
// A drink leaves a plate on any tap without reaching anyone.
bool IsDrink(int foodId);
// What merging ingredient onto the food makes, or -1.
int MergeOf(int foodId, int ingredient);
// The first ingredient of the dish's recipe, or the dish itself.
int BaseOf(int dish);

struct Need {
  int dish;
  float patience;
  bool covered = false;
};

// Every dish a waiting customer still wants, the least patient customer's first.
std::vector<Need> WaitingNeeds();
// The first need not yet taken that the food serves exactly, else one it can still become.
Need* Claim(std::vector<Need>& needs, int foodId);

bool InPlay(const engine::Behaviour* b);
int FoodOn(const ServePlateController* plate);

// Whether a component is a T, asked of its concrete type once: a failing
// dynamic_cast compares type names, and every look asks the same few.
template <class T>
bool IsA(const engine::Behaviour* b) {
  // A few concrete types meet each question: a short list beats a hash.
  static std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*b);
  for (const auto& [t, is] : known)
    if (t == type) return is;
  known.emplace_back(type, dynamic_cast<const T*>(b) != nullptr);
  return known.back().second;
}
template <class T, class B>
T* As(B* b) {
  return b && IsA<T>(b) ? dynamic_cast<T*>(b) : nullptr;
}
// Whether the object has a component that is a T (GetComponent without the cast of each).
template <class T>
bool HasComponent(const engine::Object* o) {
  for (const auto& c : o->components())
    if (IsA<T>(c.get())) return true;
  return false;
}

// The buttons bound to a tap handler ("Type.Method"), as positions in
// Object::AllObjectsOfType<engine::Button>() in the tree's order. Read once
// per tree version: a scene's bindings come and go with its objects.
const std::vector<uint32_t>& ButtonsBoundTo(std::string_view method);
// The button at the first of these positions that is on screen and
// interactable (and that `accept` takes), or null. Positions of this tree only.
engine::Button* FirstShown(const std::vector<uint32_t>& positions,
                           const std::function<bool(const engine::Button&)>& accept = nullptr);
// A few handlers looked for at every look: their buttons are gathered once per tree version.
class BoundButtons {
 public:
  BoundButtons(std::initializer_list<std::string_view> methods) : methods_(methods) {}
  // The first of their buttons on screen and interactable in the tree's order, or null.
  engine::Object* First();

 private:
  std::vector<std::string_view> methods_;  // of literals or of run-long tables
  uint64_t readAt_ = 0;
  std::vector<uint32_t> positions_;
};
bool HasTapArea(const engine::Object* o);

// The components of a type on screen, in the tree's order, read without a
// copy: for use within one look (the tree does not change during it).
template <class T>
class InPlayRange {
 public:
  InPlayRange() : all_(engine::Object::AllObjectsOfType<T>()) {}
  class iterator {
   public:
    iterator(const engine::Object::TypedList<T>& all, size_t at) : all_(&all), at_(at) { Skip(); }
    T* operator*() const { return (*all_)[at_]; }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    void Skip() {
      while (at_ < all_->size() && !InPlay((*all_)[at_])) ++at_;
    }
    const engine::Object::TypedList<T>* all_;
    size_t at_;
  };
  iterator begin() const { return iterator(all_, 0); }
  iterator end() const { return iterator(all_, all_.size()); }
  bool empty() const { return begin() == end(); }
  std::vector<T*> vector() const {
    std::vector<T*> out;
    for (T* t : *this) out.push_back(t);
    return out;
  }

 private:
  engine::Object::TypedList<T> all_;
};

template <class T>
InPlayRange<T> InPlayOfType() {
  return {};
}

// What to tap to reach a station: the station itself, or the tap area of the group it stands in.
engine::Object* StationTapArea(const Machine* station);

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

// The player's hands, for the rules of single station families.
struct Fingers {
  std::function<void(engine::Object*, const std::string&, bool)> tap;
  std::function<bool(const engine::Object*)> resting;
};

template <class Station>
bool FeedsPlate(const Station* station, const ServePlateController* plate) {
  return std::any_of(station->plates.begin(), station->plates.end(), [&](const auto& p) { return p.get() == plate; });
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
      const bool empty = std::any_of(station->plates.begin(), station->plates.end(),
                                     [](const auto& p) { return InPlay(p.get()) && !p->activeFood; });
      engine::Object* target = empty ? ready(station) : nullptr;
      if (!target || look.resting(target)) continue;
      n.covered = true;
      return Plan{target, what + std::to_string(station->foodId) + " for " + std::to_string(n.dish)};
    }
  }
  return std::nullopt;
}

// ---- the station families' rules, a file each ----

// Hold-and-burn (ScriptedPlayerHoldBurn.cpp): the merging stations.
bool IsMergingStation(const Machine* station);
std::optional<Plan> MergingStationTap(Look& look);

// Batch stations (ScriptedPlayerBatch.cpp), the skewer plate among their plates.
bool IsBatchStation(const Machine* station);
bool FedByBatchStation(const ServePlateController* plate);
std::optional<Plan> BatchStationTap(Look& look);
std::optional<Plan> SkewerPlateTap(Look& look);

// Self-refilling stations (ScriptedPlayerRefill.cpp), the wine station among them.
bool IsRefillStation(const Machine* station);
bool FedByRefillStation(const ServePlateController* plate);
std::optional<Plan> SelfRefillingTap(Look& look);
std::optional<Plan> WineTap(Look& look);

// Vessels (ScriptedPlayerVessel.cpp) and the shaker's glasses.
bool IsVesselStation(const Machine* station);
std::optional<Plan> VesselGlassTap(Look& look);

// Dispensers (ScriptedPlayerDispensers.cpp): the bun dispensers and the asparagus tray.
std::optional<Plan> DispenserTap(Look& look);
std::optional<Plan> AsparagusTrayTap(Look& look, ServePlateController* plate, const Need& need);

// Rows of one kind (ScriptedPlayerRows.cpp): the crab slots and the spits.
bool ActOnSpits(std::vector<Need>& needs, std::vector<Machine*>& stations, bool mayThrow, const Fingers& hands);
bool StartRowStations(std::vector<Need>& needs, const Fingers& hands);

// Quests in the main menu (ScriptedPlayerQuests.cpp): the introduction's
// pointer is followed, a finished quest claimed and the set's gift taken in
// the quest panel, which is then closed; the panel is opened for a quest to
// claim or a gift to take. True while it taps or the panel is on screen.
bool QuestTap(const Fingers& hands);

// Tutorial levels (ScriptedPlayerTutorials.cpp): the button of the panel a step runner shows, or null.
engine::Object* TutorialPanelButton(const TutorialChain& runner);

// Offers (ScriptedPlayerOffers.cpp): the close button's method of an offer
// panel (starter pack, timed pack, flash sale) on top of the panel stack, or
// of one open off the stack (the stack refuses panels while the first menu
// tip holds the back key), or null. The player never buys an offer.
const char* OfferCloseOf(const UIView* panel);

// Tutorials (ScriptedPlayerPointers.cpp): the tap handlers of the menu's
// pointers and of the tutorial levels' panels, each with why a player taps it,
// in the order a pointer's steps come.
struct TutorialTap {
  const char* method;
  const char* why;
};
const std::vector<TutorialTap>& TutorialTaps();
// Event restaurants' maps (ScriptedPlayerEvents.cpp): what the open map asks
// for (its preview closed, its full chest opened, Play), and whether a map is
// open at all; `finished` when the open map has nothing left to play.
struct EventMapLook {
  bool open = false;
  bool finished = false;
  std::optional<Plan> plan;
};
EventMapLook LookAtEventMaps(const std::function<bool(const engine::Object*)>& resting);

}  // namespace autoplay
