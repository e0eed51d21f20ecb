/*
 * Tints a zone's restaurant buttons by unlock state, looks them up by restaurant number and passes
 * taps on the zone's other buttons to the main menu or the ice-cream truck. Those receivers are
 * searched for at each call, so no reference to them is kept here. The zone's introduction popup
 * runs as a coroutine on this behaviour, while the tutorial overlay is left to the menu.
 */
#include "menu/RestaurantCollection.h"

#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "data/DataController.h"
#include "features/IceCreamController.h"
#include "menu/MainMenuController.h"

TV_REGISTER_BEHAVIOUR(RestaurantCollection);
TV_REGISTER_METHOD(RestaurantCollection, OnClickSwitchZone);
TV_REGISTER_METHOD(RestaurantCollection, OnClickIceCreamCar);

// Multi-touch is off for the whole engine (one pointer), which is what the
// globe's drag needs: nothing to switch here.
void RestaurantCollection::Awake() {}

// A missing pref counts as 0, so zone 0 is open from the first run while zone 1 needs a stored 1.
// The pref is read once here, so a later change does not reach isUnlock by itself.
void RestaurantCollection::Start() { isUnlock = engine::Prefs::GetInt("Zone_Unlock", 0) >= zoneID; }

void RestaurantCollection::InitiateResBtns() {
  DataController* hub = DataController::Instance();
  const engine::Color white{1, 1, 1, 1};
  const engine::Color grey{kLockedGrey, kLockedGrey, kLockedGrey, 1};
  for (auto& button : restaurantButtons) {
    if (!button) continue;
    const engine::Color tint = hub->IsRestaurantUnlocked(button->resIndex) ? white : grey;
    engine::Object* o = button->gameObject();
    if (button->resIndex == 11) {
      // This restaurant's picture is animated: its first skeleton carries the look.
      if (auto* skeleton = o->GetComponentInChildren<engine::SkeletonGraphic>(true)) skeleton->color = tint;
    } else if (auto* image = o->GetComponent<engine::Image>()) {
      image->color = tint;
    }
  }
}

engine::Object* RestaurantCollection::GetRestaurantById(int resIndex) const {
  for (const auto& button : restaurantButtons)
    if (button && button->resIndex == resIndex) return button->gameObject();
  if (resIndex == 4 && switchZone) return switchZone.get();
  return nullptr;
}

int RestaurantCollection::LastId() const {
  // An empty last slot also gives 0, even when earlier slots hold buttons. The result follows list
  // order and need not be the highest number.
  if (restaurantButtons.empty() || !restaurantButtons.back()) return 0;
  return restaurantButtons.back()->resIndex;
}

void RestaurantCollection::OnClickSwitchZone() {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->OnClickSwitchZone();
}

void RestaurantCollection::OnClickIceCreamCar() {
  if (auto* truck = engine::Object::FindObjectOfType<IceCreamController>()) truck->OnBtnIceCreamCarClick();
}

void RestaurantCollection::PlayZoneIntroduction() { StartCoroutine(ZoneIntroduction()); }

engine::Routine RestaurantCollection::ZoneIntroduction() {
  if (!zoneIntroductionTemplate) co_return;
  engine::Ref<engine::Object> popup = engine::Object::Instantiate(zoneIntroductionTemplate.get(), nullptr);
  popup->SetActive(true);
  engine::Ref<engine::Animator> animator = popup->GetComponentInChildren<engine::Animator>();
  if (animator) animator->Play("Appear");
  co_await engine::WaitForSeconds(1.8);
  if (animator) animator->Play("Disappear");
  // Leaves the closing animation 0.2 s before the popup is destroyed, about 2 s after it appeared.
  // The references are tested again after each wait because the popup may have gone meanwhile.
  co_await engine::WaitForSeconds(0.2);
  if (popup) engine::Object::Destroy(popup.get());
}

void RestaurantCollection::ShowSwitchZoneTutorial() {
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (!menu) return;
  // The step runs on a later tap, when this zone may no longer exist, so it holds a checked
  // reference instead of a bare this.
  engine::Ref<RestaurantCollection> self = this;
  menu->ShowZoneTutorial(zoneTutorialTemplate.get(), menu->zoneCanvas.get(), false, [self] {
    if (self) self->OnClickSwitchZone();
  });
}
