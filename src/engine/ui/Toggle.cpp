/*
 * Keeps a toggle's state, its checkmark and its group in step. A click passes the interactable and
 * switch-off checks, then SetIsOn stores the value, turns the rest of the group off and reports.
 */
#include "engine/ui/Toggle.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Toggle);
TV_REGISTER_BEHAVIOUR(ToggleGroup);

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // The state is already set here, and the others switch off before this toggle's own listeners
  // run.
  if (on && group) group->NotifyOn(this);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  // In a group without switch-off, the chosen one stays on.
  if (isOn && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::Draw(DrawContext& ctx) const {
  // A graphic on the object itself also replaces the plain box.
  if (graphic || gameObject()->GetComponent<Graphic>()) return;
  const UIRect r = RectTransform::RectOf(gameObject());
  const float side = std::min(r.width, r.height);
  const FrameBox box = ctx.Place(gameObject(), r.center(), {side, side});
  ctx.AddRect(box, {0.95f, 0.95f, 0.95f, 1}, true, box.w * 0.15f);
  ctx.AddRect(box, {0.3f, 0.3f, 0.35f, 1}, false, box.w * 0.15f, 2);
  if (isOn) {
    FrameBox tick = box;
    tick.w *= 0.55f;
    tick.h *= 0.55f;
    ctx.AddRect(tick, {0.2f, 0.6f, 0.3f, 1}, true, tick.w * 0.2f);
  }
}

void ToggleGroup::NotifyOn(Toggle* on) {
  // Switching the others off cannot come back here, since SetIsOn notifies the group only when
  // turning on.
  for (Toggle* t : Object::FindObjectsOfType<Toggle>(true))
    if (t != on && t->group == this && t->isOn) t->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
  for (Toggle* t : Object::FindObjectsOfType<Toggle>())
    if (t->group == this && t->isOn) return true;
  return false;
}

}  // namespace engine
