/*
 * Hands out order icons by food id, reusing a returned one before copying a template.
 * Product::Dispose puts an icon into productsPool through DisposeProduct, and SpawnProductById
 * takes it out again, so an icon in use is not in the pool.
 */
#include "level/ProductFactory.h"

#include "engine/Log.h"
#include "level/SceneSingleton.h"

TV_REGISTER_BEHAVIOUR(ProductFactory);

ProductFactory* ProductFactory::instance = nullptr;

void ProductFactory::Awake() {
  if (!ClaimSceneInstance(instance, this)) return;
  productsPool.clear();
}

ProductFactory::~ProductFactory() { ReleaseSceneInstance(instance, this); }

void ProductFactory::OnDestroy() { ReleaseSceneInstance(instance, this); }

std::vector<int> ProductFactory::GetProductByType(int type) const {
  std::vector<int> ids;
  for (const auto& t : productTemplates)
    if (t && t->Type() == type && t->IsProductUnlock(isEvent)) ids.push_back(t->FoodId());
  return ids;
}

Product* ProductFactory::SpawnProductById(int id, engine::Vec3 originPos, engine::SceneNode parent) {
  // Icons destroyed while pooled leave empty refs; these go first because the loop dereferences
  // its entries unchecked.
  std::erase_if(productsPool, [](const engine::Ref<Product>& p) { return !p; });
  for (auto it = productsPool.begin(); it != productsPool.end(); ++it) {
    if ((*it)->FoodId() != id) continue;
    Product* product = it->get();
    // Erasing invalidates the iterator, so the pointer is taken beforehand and the loop is left
    // right after.
    productsPool.erase(it);
    product->Init(originPos, parent);
    return product;
  }
  for (const auto& t : productTemplates)
    if (t && t->FoodId() == id) return t->Spawn(originPos, parent);
  engine::Log::Warning("ProductFactory: no order icon for dish " + std::to_string(id));
  return nullptr;
}

void ProductFactory::DisposeProduct(Product* product) {
  if (product) productsPool.emplace_back(product);
}
