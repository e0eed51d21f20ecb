/*
 * Spends one ice cream on a customer and plays its flight. The checks come first, then the item is
 * taken and saved, and only then do the visuals and the delayed effect start, so a false return
 * leaves the stock untouched.
 */
#include "level/IceCreamItem.h"

#include "data/DataController.h"
#include "engine/Tween.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "level/CustomerController.h"

TV_REGISTER_BEHAVIOUR(IceCreamItem);

bool IceCreamItem::CanUseIceCreamToCustomer(CustomerController* customer) {
  DataController* hub = DataController::Instance();
  if (isTut || !customer || !hub || !hub->IsItemUnlocked(kIceCream) || hub->GetItemQuantity(kIceCream) < 1)
    return false;
  hub->UseItem(kIceCream, 1);
  hub->SaveData(true);
  // Booster use is not reported for testers.
  if (!hub->isTester) platform::Services::Analytics().LogEvent("use_icecream", {});
  if (countLabel) countLabel->text = std::to_string(hub->GetItemQuantity(kIceCream));
  const engine::Vec3 to = customer->gameObject()->position() + engine::Vec3(0, 1.5f, -0.1f);
  if (iceCreamProp) {
    engine::Object* prop = engine::Object::Instantiate(iceCreamProp.get(), nullptr, gameObject()->position());
    prop->SetActive(true);
    engine::Tween::Move(prop, to, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([prop_ = engine::Ref<engine::Object>(prop)] {
          if (prop_) engine::Object::Destroy(prop_.get());
        });
  }
  engine::Ref<CustomerController> target = customer;
  // The effect lands at 0.25 s, halfway through the 0.5 s flight. The reference is tested again
  // then, as the customer may have gone meanwhile.
  engine::Tween::DelayedCall(this, 0.25f, [target] {
    if (target) target->OnIceCreamActive();
  });
  return true;
}
