// The level's pools of score props: coins, hearts and dishes. One per level
// scene: a later copy removes its own object.
#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/ScoreProp.h"

class PropFactory : public engine::Behaviour {
 public:
  static PropFactory* instance;
  static PropFactory* Instance() { return instance; }

  engine::Ref<CoinPropController> coinTemplate;
  engine::Ref<HeartPropController> heartTemplate;
  engine::Ref<DishPropController> dishTemplate;
  std::vector<engine::Ref<CoinPropController>> coinsPool;
  std::vector<engine::Ref<HeartPropController>> heartsPool;
  std::vector<engine::Ref<DishPropController>> dishesPool;
  TV_BEHAVIOUR(PropFactory, engine::Behaviour, coinTemplate, heartTemplate, dishTemplate, coinsPool, heartsPool,
               dishesPool)

  void Awake() override;
  void OnDestroy() override;
  ~PropFactory() override;

  // The last pooled prop of the kind, else a copy of its template. action is
  // called when the prop reaches target.
  void SpawnCoin(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action);
  void SpawnHeart(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action);
  // value is the dish's food id.
  void SpawnDish(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action);
  void DisposeCoin(CoinPropController* coin);
  void DisposeHeart(HeartPropController* heart);
  void DisposeDish(DishPropController* dish);
};
