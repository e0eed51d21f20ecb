#include "shop/OfferCountdown.h"

#include <cmath>
#include <cstdio>

#include "data/DataController.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "menu/MainMenuController.h"

namespace offers {

namespace {
struct Hms {
  long long h, m, s;
};
Hms Split(double remaining) {
  const double r = std::max(0.0, remaining);
  return {static_cast<long long>(r / 3600), static_cast<long long>(r / 60) % 60, static_cast<long long>(r) % 60};
}
}  // namespace

std::string ColonCountdown(double remaining) {
  const Hms t = Split(remaining);
  char out[48];
  if (t.h < 1) std::snprintf(out, sizeof out, " %02lld:%02lld", t.m, t.s);
  else std::snprintf(out, sizeof out, " %02lld:%02lld:%02lld", t.h, t.m, t.s);
  return out;
}

std::string WordCountdown(double remaining) {
  const Hms t = Split(remaining);
  std::string out = t.h != 0 ? std::to_string(t.h) + "h " : "";
  return out + std::to_string(t.m) + "m " + std::to_string(t.s) + "s";
}

double Now() { return DataController::NowStamp(); }

void MarkPopupOpen() {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(5);
}

void FlyProps(engine::Object* prop, engine::Object* parent, engine::Vec3 from, const PropFlight& flight,
              engine::Vec3 target) {
  if (!prop) return;
  from.z -= 0.1f;
  for (int i = 0; i < flight.count; ++i) {
    engine::Object* copy = engine::Object::Instantiate(prop, parent, from);
    copy->SetActive(true);
    const engine::Vec3 burst = from + engine::Vec3{engine::Random::Range(-flight.burst, flight.burst),
                                                   engine::Random::Range(-flight.burst, flight.burst), 0};
    const float stepped = static_cast<float>(i) * flight.step;
    const float fly = flight.flyBase + stepped;
    const std::string key = "item" + std::to_string(i) + std::to_string(engine::Time::time());
    engine::Ref<engine::Object> ref(copy);
    engine::Tween::Move(copy, burst, flight.burstBase + stepped)
        .SetEase(engine::Ease::OutQuint)
        .SetId(key)
        .OnComplete([ref, target, fly, key] {
          if (!ref) return;
          engine::Tween::Move(ref.get(), target, fly)
              .SetEase(engine::Ease::InQuad)
              .SetId(key)
              .OnComplete([ref] {
                if (ref) engine::Object::Destroy(ref.get());
              });
        });
  }
}

}  // namespace offers
