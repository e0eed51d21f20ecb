/*
 * Runs the click listeners only while the control is interactable, and draws its own box only when
 * the object has no Graphic.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Button);

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Draw(DrawContext& ctx) const {
  if (gameObject()->GetComponent<Graphic>()) return;
  const UIRect r = RectTransform::RectOf(gameObject());
  const FrameBox box = ctx.Place(gameObject(), r.center(), r.size());
  // Rounding follows the shorter side: 100 by 40 gives 8.
  ctx.AddRect(box, {0.85f, 0.85f, 0.88f, 1}, true, std::min(box.w, box.h) * 0.2f);
  ctx.AddRect(box, {0.3f, 0.3f, 0.35f, 1}, false, std::min(box.w, box.h) * 0.2f, 2);
}

}  // namespace engine
