/*
 * Flies a score prop from its spawn point to a target and then returns it to its pool. Init serves
 * fresh copies and pooled props alike; it starts IMove, which steps the prop along a curve frame
 * by frame, runs the action on arrival and disposes the prop a moment later. What differs between
 * the kinds is left to SetValue and ToPool.
 */
#include "level/ScoreProp.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/LevelQueries.h"
#include "level/PropFactory.h"

TV_REGISTER_BEHAVIOUR(CoinPropController);
TV_REGISTER_BEHAVIOUR(HeartPropController);
TV_REGISTER_BEHAVIOUR(DishPropController);

namespace {
constexpr int kDoubleCoin = 110000;
constexpr float kArrival = 0.18f;
constexpr float kFlightSpeed = 1.25f;
}  // namespace

ScoreProp* ScoreProp::Spawn(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), nullptr);
  ScoreProp* prop = copy->GetComponent<ScoreProp>();
  prop->Init(copy, value, position, target, std::move(action));
  return prop;
}

void ScoreProp::Init(engine::Object* go, int value, engine::Vec3 position, engine::SceneNode target,
                     std::function<void()> action) {
  go->SetActive(true);
  SetValue(value);
  go->SetPosition(position);
  if (!target) {
    engine::Tween::DelayedCall(
        this, 1, [this] { Dispose(); }, false);
    return;
  }
  // The target's position is read once here, so the flight does not follow a target that moves
  // later.
  const engine::Vec3 to = target->position();
  StartCoroutine(IMove(to.xy(), kFlightSpeed, std::move(action)));
}

void ScoreProp::Dispose() {
  ToPool();
  gameObject()->SetActive(false);
}

engine::Vec3 ScoreProp::CalculateQuadraticBezierPoint(float t1, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
  const float u = 1 - t1;
  // The weights sum to 1: t1 = 0 gives p0, 0.5 gives a quarter of p0, half of p1 and a quarter of
  // p2, and 1 gives p2.
  return p0 * (u * u) + p1 * (2 * u * t1) + p2 * (t1 * t1);
}

engine::Routine ScoreProp::IMove(engine::Vec2 pos, float speed, std::function<void()> action) {
  float t = 0;
  engine::Object* o = gameObject();
  const engine::Vec3 start(o->position().x, o->position().y, 0);
  const engine::Vec3 end(pos.x, pos.y, 0);
  // The control point lies up to 6 units left of the midpoint at random, so props from one spot
  // can take different paths.
  const engine::Vec3 control(engine::Random::Range(-6.0f, 0.0f) + (start.x + end.x) / 2, (start.y + end.y) / 3, 0);
  co_await engine::WaitForSeconds(0.1);
  auto far = [&] {
    const engine::Vec3 p = o->position();
    return std::hypot(p.x - pos.x, p.y - pos.y) > kArrival;
  };
  while (far()) {
    // t grows by 2 * 1.25 = 2.5 a second, so the whole curve takes about 0.4 s at any frame rate.
    o->SetPosition(CalculateQuadraticBezierPoint(t, start, control, end));
    // Clamped: past 1 the curve runs beyond the target and would never come back.
    t = std::min(1.0f, t + 2 * speed * engine::Time::deltaTime());
    co_await engine::NextFrame();
  }
  if (action) action();
  engine::Tween::DelayedCall(
      this, 0.03f, [this] { Dispose(); }, true);
}

void CoinPropController::SetValue(int v) {
  value = v;
  // Both indices below need two sprites; with fewer, the renderer keeps the picture it has.
  if (doubleCoinSprite && sprites.size() >= 2)
    doubleCoinSprite->sprite = sprites[levelquery::IsItemActive(kDoubleCoin) ? 0 : 1];
}

void CoinPropController::ToPool() {
  if (PropFactory* factory = PropFactory::Instance()) factory->DisposeCoin(this);
}

void HeartPropController::ToPool() {
  if (PropFactory* factory = PropFactory::Instance()) factory->DisposeHeart(this);
}

void DishPropController::ToPool() {
  if (PropFactory* factory = PropFactory::Instance()) factory->DisposeDish(this);
}
