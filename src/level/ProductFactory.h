// The level's pool of order icons, one template per dish. One per level
// scene: a later copy removes its own object.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/Product.h"

class ProductFactory : public engine::Behaviour {
 public:
  static ProductFactory* instance;
  static ProductFactory* Instance() { return instance; }

  std::vector<engine::Ref<Product>> productTemplates;
  bool isEvent = false;
  std::vector<engine::Ref<Product>> productsPool;
  TV_BEHAVIOUR(ProductFactory, engine::Behaviour, productTemplates, isEvent, productsPool)

  void Awake() override;
  void OnDestroy() override;
  ~ProductFactory() override;

  // Food ids of the unlocked dishes of that many ingredients, in template order.
  std::vector<int> GetProductByType(int type) const;
  // A pooled icon of that id, else a copy of its first template; null with no template.
  Product* SpawnProductById(int id, engine::Vec3 originPos, engine::SceneNode parent);
  void DisposeProduct(Product* product);
};
