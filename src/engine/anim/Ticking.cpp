#include "engine/anim/Ticking.h"

#include <array>
#include <cstdint>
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
  if (r.byBehaviour.empty()) return;
  if (r.orderStale || r.orderedAt != World::treeVersion()) {
    r.ordered.clear();
    for (Behaviour* b : World::Behaviours()) {
      auto it = r.byBehaviour.find(b);
      if (it != r.byBehaviour.end()) r.ordered.emplace_back(b, it->second);
    }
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
}

void Ticking::TickPhaseNow(TickPhase phase, double scaledDelta, double unscaledDelta) {
  Registry& r = R();
  if (r.readAt != Time::frameCount()) {
    ReadTree(r);
    r.readAt = Time::frameCount();
  }
  // A tick may free others: only those alive at their turn run.
  const std::vector<Ticking*> order = r.frame[static_cast<size_t>(phase)];
  for (Ticking* t : order)
    if (r.live.count(t)) t->Tick(scaledDelta, unscaledDelta);
}

void Ticking::Reset() {
  Registry& r = R();
  for (auto& list : r.frame) list.clear();
  r.readAt = -1;
  r.orderStale = true;
}

}  // namespace engine
