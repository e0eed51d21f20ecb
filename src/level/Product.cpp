/*
 * Carries an order icon through its life: Spawn copies a template, Dispose hides the copy and
 * hands it to the factory, and Init readies it for its next use. originScale is taken from the
 * template when the copy is made, and both Dispose and Init restore it, so no use starts with a
 * scale left over from the last.
 */
#include "level/Product.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/LevelQueries.h"
#include "level/ProductFactory.h"

TV_REGISTER_BEHAVIOUR(Product);

bool Product::IsProductUnlock(bool isEvent) const {
  // all_of is true for an empty list, so a dish without ingredients counts as unlocked.
  return std::all_of(foodBase.ingredientIds.begin(), foodBase.ingredientIds.end(),
                     [isEvent](int id) { return levelquery::IsIngredientUnlocked(isEvent, id); });
}

Product* Product::Spawn(engine::Vec3 initPos, engine::SceneNode parent) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent.get(), initPos);
  copy->SetLocalEulerAngles({});
  Product* product = copy->GetComponent<Product>();
  product->originScale = gameObject()->localScale();
  copy->SetActive(true);
  return product;
}

void Product::Init(engine::Vec3 initPos, engine::SceneNode parent) {
  engine::Object* o = gameObject();
  o->SetParent(parent.get(), false);
  o->SetPosition(initPos);
  o->SetLocalScale(originScale);
  o->SetActive(true);
}

void Product::Dispose() {
  engine::Object* o = gameObject();
  // Tweens are stopped before the scale is restored, so that none goes on changing a pooled icon.
  engine::Tween::Kill(o);
  o->SetLocalScale(originScale);
  o->SetParent(nullptr, true);
  o->SetActive(false);
  if (ProductFactory* factory = ProductFactory::Instance()) factory->DisposeProduct(this);
}

void Product::SetParent(engine::SceneNode parent) {
  engine::Object* o = gameObject();
  if (!parent) return;
  o->SetParent(parent.get(), true);
  const engine::Vec3 to = parent->position();
  // A parent 2.5 units away is reached in 0.5 s.
  const float duration = engine::Vec3::Distance(o->position(), to) / 5.0f;
  engine::Tween::Move(o, to, duration)
      .SetEase(engine::Ease::InSine)
      .SetId("Product" + parent->name() + std::to_string(engine::Time::time()));
}

void Product::PlayAppear() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("FoodAppear");
}
