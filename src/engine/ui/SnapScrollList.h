// A list of cells scrolled by a continuous position in cell units (cell i is
// centred at position i): dragging moves it, letting go snaps it to the
// nearest cell, and ScrollTo eases it to a cell (cubic ease-out, real time).
// Position and selection changes are reported. With a content object its
// children are laid out as the cells, cellSize apart along the axis; without
// one the listeners place the cells themselves. A looping list wraps round.
#pragma once
#include "engine/Event.h"
#include "engine/Tween.h"
#include "engine/ui/UIControl.h"

namespace engine {

class SnapScrollList : public Behaviour, public PointerTarget {
 public:
  int itemCount = 0;
  float cellSize = 200;  // canvas units between cells, for dragging and layout
  bool horizontal = true;
  bool loop = false;
  float snapDuration = 0.35f;
  Ref<Object> content;
  Event<float> onPositionChanged;
  Event<int> onSelectionChanged;
  TV_BEHAVIOUR(SnapScrollList, Behaviour, itemCount, cellSize, horizontal, loop, snapDuration, content,
               onPositionChanged, onSelectionChanged)

  float position() const { return position_; }
  void SetPosition(float p);
  // The cell nearest the position, -1 with no cells.
  int currentIndex() const;
  void ScrollTo(int index, float duration);
  void ScrollTo(int index) { ScrollTo(index, snapDuration); }
  void JumpTo(int index);
  bool isScrolling() const { return tween_.IsActive(); }
  void SetItemCount(int count);

  void Start() override;
  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent&) override { tween_.Kill(); }
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override;
  void OnDestroy() override { tween_.Kill(); }

 private:
  float Wrap(float p) const;
  void Layout();
  float position_ = 0;
  int reportedIndex_ = -1;
  TweenHandle tween_;
};

}  // namespace engine
