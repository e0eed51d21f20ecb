/*
 * Clears the selection kept by EventSystem when a behaviour on the selected object is disabled;
 * the tap handlers do nothing until a subclass overrides them.
 */
#include "engine/input/Selectable.h"

#include "engine/input/EventSystem.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Selectable);
TV_REGISTER_BEHAVIOUR(TapEvents);

void Selectable::OnEnable() {}

void Selectable::OnDisable() {
  if (isSelected()) EventSystem::Deselect();
}

void Selectable::OnSelect(const Finger&) {}
void Selectable::OnSelectUp(const Finger&) {}
void Selectable::OnDeselect() {}

bool Selectable::isSelected() const { return gameObject() && EventSystem::selected() == gameObject(); }

}  // namespace engine
