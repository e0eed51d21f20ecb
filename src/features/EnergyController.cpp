/*
 * Refills energy by the clock, shows it in the menu and flies tokens to the icon when energy is
 * granted. Points, time left and stamps live in the DataController, so they are shared with the
 * popup that sells energy. Start credits the time away, then ReplenishEnergy compares the stamps
 * with the clock once a second. currentEnergy holds the count before a purchase, which lets
 * PlayIncreaseEnergyEffect work out how many tokens to fly.
 */
#include "features/EnergyController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/DataController.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "menu/MainMenuController.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(EnergyController);
TV_REGISTER_METHOD(EnergyController, OpenBuyEnergyPanel);

namespace {

// The hub must exist before this is called, as the pointer is not checked here; Start tests for it
// first.
DataController& Hub() { return *DataController::Instance(); }

// "mm:ss", the minutes not capped (two hours read 120:00).
std::string Clock(int seconds) {
  // The buffer is ample: 125 seconds give 02:05, and even INT_MAX gives 35791394:07.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

// A whole number of seconds or periods as an int, whatever a stored stamp holds.
int Whole(double value, double low, double high) {
  // NaN is caught first because clamping lets it through and converting it to int is undefined.
  // The clamp likewise has to precede the cast, since an out-of-range double is undefined too.
  // Truncation goes towards zero, so -0.9 becomes 0.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), low, high));
}

}  // namespace

void EnergyController::Start() {
  if (!DataController::Instance()) {
    engine::Log::Error("EnergyController: no data hub; the counter stays empty");
    return;
  }
  DataController& hub = Hub();
  // Whole periods only: the part of a period already passed is dropped.
  hub.SetEnergy(hub.Energy() + CalculateGainEnergy());
  ShowCount();
  // Taken after the credit, so points earned while away are not flown in later as if they had been
  // bought.
  currentEnergy = hub.Energy();
  ShowBuyButton(hub.Energy() == 0 && hub.UnlimitedEnergyDuration() <= 0);
  // Ends an earlier tick, so a repeated Start cannot leave two of them counting.
  StopAllCoroutines();
  StartCoroutine(ReplenishEnergy());
}

int EnergyController::CalculateGainEnergy() const {
  // After 4000 seconds this is 2 whole periods; after 10800 it would be 6 and is held to 5. A
  // clock 1000 seconds behind the stamp truncates to 0 and costs nothing.
  const double periods = (DataController::NowStamp() - Hub().EnergyTimeStamp()) / ENERGY_REPLENISH_TIME;
  return std::min(Whole(periods, -MAX_ENERGY, MAX_ENERGY), MAX_ENERGY);
}

int EnergyController::CalculateTimePassUnlimitedEnergy() const {
  // A clock set back counts as no time passed, so it cannot lengthen the unlimited period.
  return std::max(0, Whole(DataController::NowStamp() - Hub().UnlimitedEnergyTimeStamp(), 0, INT_MAX));
}

bool EnergyController::Unlimited() const { return Hub().UnlimitedEnergyDuration() > 0; }

void EnergyController::ShowIcon(bool unlimited) {
  const size_t i = unlimited ? 1 : 0;
  if (energyIcon && i < imageEneryIcons.size()) energyIcon->sprite = imageEneryIcons[i];
}

void EnergyController::ShowCount() {
  if (energyCount) energyCount->text = std::to_string(Hub().Energy());
}

void EnergyController::ShowBuyButton(bool shown) {
  if (buyEnergyBtn) buyEnergyBtn->SetActive(shown);
}

void EnergyController::ShowCountDown(int seconds) {
  if (timeCountDown) timeCountDown->text = Clock(seconds);
}

engine::Routine EnergyController::ReplenishEnergy() {
  DataController& hub = Hub();
  // A local start of the running period; the later ticks measure from it instead of reading the
  // stamp again.
  double reference = hub.EnergyTimeStamp();
  while (true) {
    // With 600 seconds left and a stamp one second old, 599 remain. The stamp must then move to
    // now, or the next tick would subtract the same second again.
    hub.SetUnlimitedEnergyDuration(hub.UnlimitedEnergyDuration() - CalculateTimePassUnlimitedEnergy());
    const bool unlimited = Unlimited();
    ShowIcon(unlimited);
    if (energyCount) energyCount->gameObject()->SetActive(!unlimited);
    const double now = DataController::NowStamp();
    if (unlimited) {
      // Restamped only while time is left, so that a grant after the end starts afresh.
      hub.SetUnlimitedEnergyTimeStamp(now);
      ShowCountDown(hub.UnlimitedEnergyDuration());
    }
    // Seconds into the current period. A small step back of the clock is tolerated: at -100 the
    // period runs on and the countdown shows 1900 seconds, 31:40.
    double c = now - reference;
    if (c < -ENERGY_REPLENISH_TIME) {
      // The clock went back by more than a period: the period starts again.
      hub.SetEnergyTimeStamp(now);
      reference = now;
      c = 0;
    } else if (c >= ENERGY_REPLENISH_TIME) {
      // One point a tick at most; the next period starts at this tick.
      reference = now;
      // Points also accrue during unlimited energy, but the hidden count and the button are then
      // left alone. As c is not reset here, a counter still below the maximum shows 00:00 on this
      // tick and about 29:59 on the next.
      hub.SetEnergy(hub.Energy() + 1);
      currentEnergy = hub.Energy();
      if (!unlimited) {
        ShowBuyButton(hub.Energy() == 0);
        ShowCount();
      }
    }
    if (!unlimited && hub.Energy() < MAX_ENERGY)
      ShowCountDown(std::max(0, Whole(ENERGY_REPLENISH_TIME - c, 0, INT_MAX)));
    if (!unlimited && hub.Energy() == MAX_ENERGY) {
      ShowIcon(false);
      if (timeCountDown) timeCountDown->text = Localization::GetTranslation("energy_full");
    }
    co_await engine::WaitForSecondsRealtime(1);
  }
}

void EnergyController::OpenBuyEnergyPanel() {
  if (!buyEnergyPanelTemplate) {
    engine::Log::Error("EnergyController: no buy-energy popup to open");
    return;
  }
  // The popup may outlive this counter. The Ref turns null when the counter is destroyed, where a
  // captured this would dangle.
  engine::Ref<EnergyController> self(this);
  buyEnergyPanelTemplate->Spawn(cameraCanvas, [self] {
    if (self) self->PlayIncreaseEnergyEffect();
  });
  if (mainMenuController) mainMenuController->setIndexTab(5);
}

void EnergyController::PlayIncreaseEnergyEffect() {
  DataController& hub = Hub();
  ShowCount();
  // Must be read before currentEnergy is overwritten: a count going from 2 to 5 flies three
  // tokens. No change or a loss flies none, but the count and button are still refreshed.
  const int n = hub.Energy() - currentEnergy;
  currentEnergy = hub.Energy();
  ShowBuyButton(hub.Energy() == 0);
  if (n <= 0) return;
  if (!energyPropTemplate || !cameraCanvas || !energyIcon) {
    engine::Log::Warning("EnergyController: no token, canvas or icon; the points do not fly");
    return;
  }
  const engine::Vec3 from = cameraCanvas->position() - engine::Vec3{0, 0, 0.1f};
  const engine::Vec3 to = energyIcon->gameObject()->position();
  // All tokens leave from one point in the same frame; the random bend in IMove is what spreads
  // them out.
  for (int i = 0; i < n; ++i) {
    engine::Object* token = engine::Object::Instantiate(energyPropTemplate.get(), cameraCanvas.get(), from);
    token->SetActive(true);
    StartCoroutine(IMove(token, to.x, to.y, 1));
  }
}

engine::Vec2 EnergyController::CalculateQuadraticBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1,
                                                             engine::Vec2 p2) {
  // The three weights add up to 1, so t = 0 gives p0 and t = 1 gives p2. At t = 0.5 they are 0.25,
  // 0.5 and 0.25, so p1 pulls the curve without lying on it.
  const float u = 1 - t;
  return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

engine::Routine EnergyController::IMove(engine::Ref<engine::Object> token, float x, float y, float speed) {
  // The token can be destroyed between frames, so it is held by Ref and tested again on each pass
  // of the loop.
  if (!token) co_return;
  const engine::Vec2 start{token->position().x, token->position().y};
  const engine::Vec2 target{x, y};
  // The bend lies halfway across, moved left by up to 6 units, at a third of the summed heights.
  // From (0, 0) to (4, 6) its x falls between -4 and 2 and its y is 2.
  const engine::Vec2 control{(start.x + target.x) * 0.5f + engine::Random::Range(-6.0f, 0.0f),
                             (start.y + target.y) / 3};
  float t = 0;
  while (token) {
    const engine::Vec3 at = token->position();
    const float dx = at.x - target.x, dy = at.y - target.y;
    // Arrival is judged by distance, not by t, so the flight may end before the curve does. With t
    // held at 1 the token sits on the target in x and y and passes this test.
    if (std::sqrt(dx * dx + dy * dy) <= 0.3f) {
      engine::Object* arrived = token.get();
      engine::Tween::DelayedCall(arrived, 0.05f, [arrived] { engine::Object::Destroy(arrived); });
      co_return;
    }
    const engine::Vec2 p = CalculateQuadraticBezierPoint(t, start, control, target);
    token->SetPosition({p.x, p.y, 0});
    // The curve ends at the icon: past 1 it would lead the token away again.
    t = std::min(1.0f, t + engine::Time::deltaTime() * speed * 2);
    co_await engine::NextFrame();
  }
}

void EnergyController::PlayUnlimitedEnergyEffect(engine::Object* parent) {
  if (!parent) parent = cameraCanvas.get();
  ShowBuyButton(false);
  if (!unlimitedEnergyPropTemplate || !parent || !energyIcon) {
    engine::Log::Warning("EnergyController: no unlimited token, canvas or icon; the grant shows at once");
    ArriveUnlimited(nullptr);
    return;
  }
  const engine::Vec3 from = (cameraCanvas ? cameraCanvas->position() : parent->position()) - engine::Vec3{0, 0, 1};
  engine::Object* token = engine::Object::Instantiate(unlimitedEnergyPropTemplate.get(), parent, from);
  token->SetActive(true);
  const engine::Vec3 aside =
      from + engine::Vec3{engine::Random::Range(-1.5f, 1.5f), engine::Random::Range(-1.5f, 1.5f), 0};
  const std::string id = "energy" + std::to_string(engine::Time::time());
  engine::Ref<EnergyController> self(this);
  engine::Ref<engine::Object> flying(token);
  // The token drifts aside and slows, then gathers speed towards the icon, half a second each way.
  // The icon's position is read now, when the sequence is built, so a later move of the icon is
  // not followed.
  engine::Tween::Sequence(gameObject())
      .Append(engine::Tween::Move(token, aside, 0.5f).SetEase(engine::Ease::OutQuint))
      .Append(engine::Tween::Move(token, energyIcon->gameObject()->position(), 0.5f).SetEase(engine::Ease::InQuad))
      .AppendCallback([self, flying] {
        if (self) self->ArriveUnlimited(flying);
      })
      .SetId(id);
}

void EnergyController::ArriveUnlimited(engine::Ref<engine::Object> token) {
  // The old tick must stop before a new one starts, or two would count side by side. The stamp
  // also has to move before the restart, because the first tick subtracts the time since it: a
  // stamp ten minutes old would take 600 seconds off the grant.
  StopAllCoroutines();
  DataController& hub = Hub();
  // The time left stays: only the moment it was counted up to moves.
  hub.SetUnlimitedEnergyTimeStamp(DataController::NowStamp());
  const bool unlimited = Unlimited();
  ShowIcon(unlimited);
  if (unlimited) StartCoroutine(ReplenishEnergy());
  if (energyCount) energyCount->gameObject()->SetActive(!unlimited);
  if (token) engine::Object::Destroy(token.get());
}
