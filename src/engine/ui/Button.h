// A button: a click (press and release over it) runs its listeners in order,
// unless it is not interactable. Its look is the graphics on and below it,
// darkened or shrunk while held; with no graphic of its own it draws a plain
// rounded box.
#pragma once
#include "engine/Event.h"
#include "engine/ui/UIControl.h"

namespace engine {

class Button : public UIControl, public Visual {
 public:
  Event<> onClick;
  TV_BEHAVIOUR(Button, UIControl, onClick)

  void OnPointerClick(const PointerEvent&) override;
  void Draw(DrawContext& ctx) const override;
};

}  // namespace engine
