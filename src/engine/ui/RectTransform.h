// The rectangle of a UI object inside its parent's: anchors (fractions of the
// parent's rectangle), pivot (the point of its own rectangle that sits at its
// position), anchored position (the pivot's offset from the anchors) and size
// delta (its size beyond the anchors' span). The object's local position and
// the anchored position are kept in step: moving the object (tweens, code)
// moves the anchored position, and a parent that changes size carries its
// anchored children along. Sibling order is draw order.
#pragma once
#include <optional>

#include "engine/FieldKinds.h"
#include "engine/Object.h"

namespace engine {

// A rectangle in an object's own space (y up).
struct UIRect {
  float xMin = 0, yMin = 0, width = 0, height = 0;
  Vec2 min() const { return {xMin, yMin}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {xMin + width / 2, yMin + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMin + width && p.y >= yMin && p.y <= yMin + height; }
};

class RectTransform : public Behaviour {
 public:
  static constexpr Kind kKind = Kind::RectTransform;
  RectTransform() { SetKind(kKind); }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The fields by hand: the anchored position is kept apart (see Sync).
  TV_BEHAVIOUR_IDENTITY(RectTransform)

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 size() const;
  // Sets sizeDelta so that the rectangle has this size with the current anchors.
  void SetSize(Vec2 size);
  UIRect rect() const;
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle an object draws and takes taps in: its RectTransform's, its
  // canvas's, or 100 x 100 about its origin.
  static UIRect RectOf(const Object* o);
  // The object's rectangle when it has one, else a box of the given size
  // centred on it: where world-or-canvas components (skeletons, videos) draw.
  static UIRect RectOr(const Object* o, Vec2 size);
  // Brings the local position and the anchored position into step; the layout
  // pass runs it for every object each frame, parents first.
  void Sync();

  void Awake() override { Sync(); }
  void OnValuesRead() override;

 private:
  friend class UILayout;
  Vec2 RefPoint() const;
  // Whether something the layout depends on differs from when it last ran here.
  bool LayoutChanged() const;
  // Notes what the layout ran with; true when the rectangle's size or pivot changed.
  bool NoteLaidOut();

  Vec2 anchored_;
  bool placed_ = false;
  Vec3 lastLocal_;
  std::optional<Vec3> born_;  // the local position a copy or a file made it with
  // What the layout last ran with.
  bool laidOut_ = false;
  bool layoutStale_ = false;  // hidden since: laid out again when shown
  const Object* seenParent_ = nullptr;
  Vec2 seenMin_, seenMax_, seenPivot_, seenDelta_, seenSize_;
};

}  // namespace engine
