// An on/off switch: a click flips it and reports the new value. Its
// checkmark graphic (if set) is shown only while on; without one it draws a
// plain box with a tick. Toggles in one group behave as radio buttons.
#pragma once
#include "engine/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIControl.h"

namespace engine {

class ToggleGroup;

class Toggle : public UIControl, public Visual {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;
  TV_BEHAVIOUR(Toggle, UIControl, isOn, graphic, group, onValueChanged)

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowGraphic(); }
  void OnPointerClick(const PointerEvent&) override;
  void Draw(DrawContext& ctx) const override;

 private:
  void ShowGraphic();
};

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;
  TV_BEHAVIOUR(ToggleGroup, Behaviour, allowSwitchOff)

  // The other toggles of the group go off.
  void NotifyOn(Toggle* on);
  bool AnyOn() const;
};

}  // namespace engine
