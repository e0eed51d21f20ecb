// The props that fly from a customer to the objective icon: a coin, a heart
// or a dish. They share one flight along a curve; pooled by PropFactory.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/view/SpriteRenderer.h"

class ScoreProp : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ScoreProp, engine::Behaviour)

  // A copy of this template (no parent), set up with Init.
  ScoreProp* Spawn(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action);
  // Shows the prop at position and sends it to target; with no target it
  // stays and is disposed 1 s later.
  void Init(engine::Object* go, int value, engine::Vec3 position, engine::SceneNode target,
            std::function<void()> action);
  void Dispose();

  static engine::Vec3 CalculateQuadraticBezierPoint(float t1, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);

 protected:
  virtual void SetValue(int value) = 0;
  virtual void ToPool() = 0;
  engine::Routine IMove(engine::Vec2 pos, float speed, std::function<void()> action);
};

class CoinPropController : public ScoreProp {
 public:
  engine::Ref<engine::SpriteRenderer> doubleCoinSprite;
  std::vector<std::string> sprites;  // the double coin, the plain coin
  int value = 0;
  TV_BEHAVIOUR(CoinPropController, ScoreProp, doubleCoinSprite, sprites, value)

 protected:
  void SetValue(int v) override;
  void ToPool() override;
};

class HeartPropController : public ScoreProp {
 public:
  int value = 0;
  TV_BEHAVIOUR(HeartPropController, ScoreProp, value)

 protected:
  void SetValue(int v) override { value = v; }
  void ToPool() override;
};

class DishPropController : public ScoreProp {
 public:
  int foodId = 0;
  TV_BEHAVIOUR(DishPropController, ScoreProp, foodId)

 protected:
  void SetValue(int v) override { foodId = v; }
  void ToPool() override;
};
