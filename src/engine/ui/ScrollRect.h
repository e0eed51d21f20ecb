// A scroll view: its content rectangle moves inside the viewport (its own
// rectangle unless one is set) when dragged, never past the content's edges.
// The normalised position is 0..1 on each axis (0 shows the left or bottom
// edge, 1 the right or top) and is reported on every change.
#pragma once
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIControl.h"

namespace engine {

class ScrollRect : public Behaviour, public PointerTarget {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Event<Vec2> onValueChanged;
  TV_BEHAVIOUR(ScrollRect, Behaviour, content, viewport, horizontal, vertical, onValueChanged)

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  void StopMovement() {}

  bool TakesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;

 private:
  struct Bounds {
    Vec2 viewMin, viewSize, contentMin, contentSize;
  };
  bool Measure(Bounds& b) const;
  Object* View() const;
  // Moves the content by an offset in the viewport's space.
  void MoveContent(Vec2 offset);
  Vec2 reported_{-1, -1};
  void Report();
};

}  // namespace engine
