#include "engine/anim/Ticking.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

struct TickingAccess {
  static void SetBehaviour(Ticking* t, const void* b) { t->behaviour_ = b; }
};

namespace {
// The TickPhase value indexes the lists, so a new phase needs a larger count.
constexpr size_t kPhases = 5;

struct Registry {
  std::unordered_set<Ticking*> live;
  // Made since the last reading: their behaviour is known once fully built.
  std::vector<Ticking*> fresh;
  std::unordered_map<const void*, Ticking*> byBehaviour;
  std::array<std::vector<Ticking*>, kPhases> frame;
  int64_t readAt = -1;
  // The ticking components in the tree's order, active or not: read again
  // only when the tree has changed or a ticking component came or went, so a
  // frame costs the ticking components, not every component of the scenes.
  std::vector<std::pair<Behaviour*, Ticking*>> ordered;
  uint64_t orderedAt = 0;
  bool orderStale = true;
  // Ticking components freed so far, and when the frame's lists were read:
  // while none has gone since, every one listed is still alive.
  uint64_t freed = 0;
  uint64_t freedAtRead = 0;
};
Registry& R() {
  static Registry r;
  return r;
}

void ReadTree(Registry& r) {
  for (Ticking* t : r.fresh)
    if (r.live.count(t))
      if (auto* b = dynamic_cast<Behaviour*>(t)) {
        r.byBehaviour[b] = t;
        TickingAccess::SetBehaviour(t, b);
        r.orderStale = true;
      }
  r.fresh.clear();
  for (auto& list : r.frame) list.clear();
  r.freedAtRead = r.freed;
  if (r.byBehaviour.empty()) return;
  if (r.orderStale || r.orderedAt != World::treeVersion()) {
    // The world's typed list holds them in the tree's order: every ticking
    // component of the tree is known by now (the fresh ones were read above).
    r.ordered.clear();
    for (const World::Match& m : World::ComponentsOfType(
             typeid(Ticking), [](Behaviour* b) -> void* { return dynamic_cast<Ticking*>(b); }))
      r.ordered.emplace_back(m.component, static_cast<Ticking*>(m.cast));
    r.orderedAt = World::treeVersion();
    r.orderStale = false;
  }
  for (const auto& [b, t] : r.ordered)
    if (b->gameObject() && b->gameObject()->activeInHierarchy())
      r.frame[static_cast<size_t>(t->tickPhase())].push_back(t);
}
}  // namespace

Ticking::Ticking() {
  R().live.insert(this);
  R().fresh.push_back(this);
}

Ticking::~Ticking() {
  Registry& r = R();
  r.live.erase(this);
  if (behaviour_) r.byBehaviour.erase(behaviour_);
  r.orderStale = true;
  ++r.freed;
}

void Ticking::TickPhaseNow(TickPhase phase, double scaledDelta, double unscaledDelta) {
  Registry& r = R();
  if (r.readAt != Time::frameCount()) {
    ReadTree(r);
    r.readAt = Time::frameCount();
  }
  // A tick may free others: once one has gone, only those alive at their turn run.
  const std::vector<Ticking*>& order = r.frame[static_cast<size_t>(phase)];
  for (size_t i = 0; i < order.size(); ++i) {
    Ticking* t = order[i];
    if (r.freed == r.freedAtRead || r.live.count(t)) t->Tick(scaledDelta, unscaledDelta);
  }
}

void Ticking::Reset() {
  Registry& r = R();
  for (auto& list : r.frame) list.clear();
  r.readAt = -1;
  r.orderStale = true;
}

}  // namespace engine
