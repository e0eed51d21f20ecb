/*
 * Keeps a registry of the Ticking objects and runs them phase by phase. Constructors enter them
 * and destructors take them out. The first phase run in a frame walks the object tree and sorts
 * the registered components into a list per phase, which the frame's other phases reuse.
 */
#include "engine/anim/Ticking.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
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
};
Registry& R() {
  static Registry r;
  return r;
}

void ReadTree(Registry& r) {
  for (Ticking* t : r.fresh)
    if (r.live.count(t))
      if (auto* b = dynamic_cast<Behaviour*>(t)) {
        // Keyed by the Behaviour address, to match the tree's component pointers; the Ticking base
        // of the same object lies at a different address.
        r.byBehaviour[b] = t;
        TickingAccess::SetBehaviour(t, b);
      }
  r.fresh.clear();
  for (auto& list : r.frame) list.clear();
  if (r.byBehaviour.empty()) return;
  World::VisitAll(false, [&](Object* o) {
    for (const auto& c : o->components()) {
      auto it = r.byBehaviour.find(c.get());
      if (it != r.byBehaviour.end()) r.frame[static_cast<size_t>(it->second->tickPhase())].push_back(it->second);
    }
  });
}
}  // namespace

Ticking::Ticking() {
  R().live.insert(this);
  R().fresh.push_back(this);
}

Ticking::~Ticking() {
  Registry& r = R();
  r.live.erase(this);
  // Uses the stored address because a cast to Behaviour no longer works once the derived parts are
  // destroyed.
  if (behaviour_) r.byBehaviour.erase(behaviour_);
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
  // Frame counts are not negative, so -1 makes the next phase read the tree again. The registered
  // objects stay.
  r.readAt = -1;
}

}  // namespace engine
