/*
 * Keeps one pool for each kind of score prop and serves them all with two templates: SpawnFrom
 * takes a prop out or copies the prototype, and PutBack returns one. The public methods only
 * choose the pool, the prototype and the word for the log. A prop comes back by itself, through
 * its ToPool, so the spawn methods give the caller nothing to hold.
 */
#include "level/PropFactory.h"

#include <algorithm>

#include "engine/Log.h"
#include "level/SceneSingleton.h"

TV_REGISTER_BEHAVIOUR(PropFactory);

PropFactory* PropFactory::instance = nullptr;

namespace {

template <class T>
void SpawnFrom(std::vector<engine::Ref<T>>& pool, const engine::Ref<T>& prototype, const char* kind, int value,
               engine::Vec3 position, engine::SceneNode target, std::function<void()> action) {
  // Destroyed props leave empty refs; without this step the one taken from the back could be null.
  std::erase_if(pool, [](const engine::Ref<T>& p) { return !p; });
  if (!pool.empty()) {
    T* prop = pool.back().get();
    pool.pop_back();
    prop->Init(prop->gameObject(), value, position, target, std::move(action));
    return;
  }
  if (!prototype) {
    engine::Log::Warning(std::string("PropFactory: no ") + kind + " template; the prop is not shown");
    // action is not called on this path.
    return;
  }
  prototype->Spawn(value, position, target, std::move(action));
}

template <class T>
void PutBack(std::vector<engine::Ref<T>>& pool, T* prop) {
  // The search keeps a prop from entering twice, which would let two spawns share one object.
  if (prop && std::find(pool.begin(), pool.end(), prop) == pool.end()) pool.emplace_back(prop);
}

}  // namespace

void PropFactory::Awake() {
  if (!ClaimSceneInstance(instance, this)) return;
  coinsPool.clear();
  heartsPool.clear();
  dishesPool.clear();
}

// Whichever of this and OnDestroy runs second finds that instance is no longer this object and
// does nothing.
PropFactory::~PropFactory() { ReleaseSceneInstance(instance, this); }

void PropFactory::OnDestroy() { ReleaseSceneInstance(instance, this); }

void PropFactory::SpawnCoin(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action) {
  SpawnFrom(coinsPool, coinTemplate, "coin", value, position, target, std::move(action));
}

void PropFactory::SpawnHeart(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action) {
  SpawnFrom(heartsPool, heartTemplate, "heart", value, position, target, std::move(action));
}

void PropFactory::SpawnDish(int value, engine::Vec3 position, engine::SceneNode target, std::function<void()> action) {
  SpawnFrom(dishesPool, dishTemplate, "dish", value, position, target, std::move(action));
}

void PropFactory::DisposeCoin(CoinPropController* coin) { PutBack(coinsPool, coin); }
void PropFactory::DisposeHeart(HeartPropController* heart) { PutBack(heartsPool, heart); }
void PropFactory::DisposeDish(DishPropController* dish) { PutBack(dishesPool, dish); }
