// What a tap on a world tap area reaches (the touch-gesture events): when the
// pointer goes down on the topmost area, its object is selected and its
// handlers' OnSelect run; when the finger lifts, their OnSelectUp; when a
// later tap selects something else or nothing, the earlier one's OnDeselect.
// The handlers are on the tap area's object, or on the nearest object above
// it that has any.
//
// Selectable is the base of behaviours that handle their own taps (serving
// plates); TapEvents holds listeners for objects whose scene binds the select
// events to methods (stations, trays).
#pragma once
#include "engine/Event.h"
#include "engine/input/Finger.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  TV_BEHAVIOUR(Selectable, Behaviour)

  // Overrides call these first: the base takes its object off the selection
  // when disabled.
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnSelect(const Finger& finger);
  virtual void OnSelectUp(const Finger& finger);
  virtual void OnDeselect();

  bool isSelected() const;
};

class TapEvents : public Behaviour {
 public:
  Event<const Finger&> onSelect;
  Event<const Finger&> onSelectUp;
  Event<> onDeselect;
  TV_BEHAVIOUR(TapEvents, Behaviour, onSelect, onSelectUp, onDeselect)
};

}  // namespace engine
