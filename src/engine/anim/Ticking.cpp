#include "engine/anim/Ticking.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {
struct Registry {
  std::vector<Ticking*> order;
  std::unordered_set<Ticking*> live;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

Ticking::Ticking() {
  R().order.push_back(this);
  R().live.insert(this);
}

Ticking::~Ticking() {
  Registry& r = R();
  r.live.erase(this);
  std::erase(r.order, this);
}

void Ticking::TickAll(double scaledDelta, double unscaledDelta) {
  // A tick may make or free others: only those alive at their turn run.
  const std::vector<Ticking*> order = R().order;
  for (Ticking* t : order)
    if (R().live.count(t)) t->Tick(scaledDelta, unscaledDelta);
}

}  // namespace engine
