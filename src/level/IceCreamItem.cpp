#include "level/IceCreamItem.h"

#include "data/DataController.h"
#include "engine/Tween.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "level/CustomerController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(IceCreamItem);

namespace {

// Where the button stands in the world, also when it sits on a canvas.
engine::Vec3 WorldOf(engine::Object* o) {
  if (!engine::Canvas::Of(o)) return o->position();
  const engine::Vec2 screen = engine::EventSystem::ScreenPoint(o, engine::RectTransform::RectOf(o).center());
  const engine::Vec2 world = engine::CameraView::Main().ScreenToWorld(screen);
  return {world.x, world.y, 0};
}

}  // namespace

void IceCreamItem::Start() {
  DataController* hub = DataController::Instance();
  const bool unlocked = hub && hub->IsItemUnlocked(kIceCream);
  ShowCount(true);
  gameObject()->SetActive(unlocked);
}

void IceCreamItem::ShowCount(bool shown) {
  if (!itemQuantity) return;
  if (DataController* hub = DataController::Instance()) itemQuantity->text = std::to_string(hub->GetItemQuantity(kIceCream));
  if (engine::Object* badge = itemQuantity->gameObject()->parent(); badge && badge != gameObject())
    badge->SetActive(shown);
}

bool IceCreamItem::CanUseIceCreamToCustomer(CustomerController* customer) {
  DataController* hub = DataController::Instance();
  if (isTut || !customer || !hub || !hub->IsItemUnlocked(kIceCream) || hub->GetItemQuantity(kIceCream) < 1)
    return false;
  hub->UseItem(kIceCream, 1);
  hub->SaveData(true);
  // Booster use is not reported for testers.
  if (!hub->isTester) platform::Services::Analytics().LogEvent("use_icecream", {});
  if (itemQuantity) itemQuantity->text = std::to_string(hub->GetItemQuantity(kIceCream));
  DoIceCreamEffect(customer);
  return true;
}

void IceCreamItem::DoIceCreamEffect(CustomerController* customer) {
  ShowCount(false);
  const engine::Vec3 to = customer->gameObject()->position() + engine::Vec3(0, 1.5f, -0.1f);
  if (iceCreamProp) {
    engine::Object* prop =
        engine::Object::Instantiate(iceCreamProp.get(), nullptr, WorldOf(gameObject()) + engine::Vec3(0, 0, -0.2f));
    prop->SetActive(true);
    engine::Tween::Move(prop, to, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([prop_ = engine::Ref<engine::Object>(prop)] {
          if (prop_) engine::Object::Destroy(prop_.get());
        });
  }
  // The refill comes on real time, also in a frozen level; a customer gone
  // by then gets nothing, and the badge comes back either way.
  engine::Ref<CustomerController> target = customer;
  engine::Tween::DelayedCall(this, kRefillDelay, [this, target] {
    if (target) target->OnIceCreamActive();
    ShowCount(true);
  });
}
