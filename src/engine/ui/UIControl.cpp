/*
 * Decides whether a control may be worked and changes the draw context to show it locked or
 * pressed.
 */
#include "engine/ui/UIControl.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UIControl::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void UIControl::ApplyLook(DrawContext& ctx) const {
  if (transition == Transition::None) return;
  // Locked wins over pressed, and uses the disabled tint even when the transition is Scale.
  if (!IsInteractable()) {
    ctx.MultiplyTint(disabledColor);
  } else if (pressed_) {
    if (transition == Transition::ColorTint) {
      ctx.MultiplyTint(pressedColor);
    } else {
      const UIRect r = RectTransform::RectOf(gameObject());
      const FrameBox box = ctx.Place(gameObject(), r.center(), r.size());
      ctx.ScaleAbout({box.x, box.y}, pressedScale);
    }
  }
}

}  // namespace engine
