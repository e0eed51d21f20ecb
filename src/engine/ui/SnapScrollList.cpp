/*
 * Turns drags, jumps and eased scrolls into one wrapped or clamped position, and places the cells
 * from it. Every move goes through SetPosition, which lays out first and then tells the listeners,
 * so they see cells already in place. A drag changes the position directly; its end picks the
 * nearest cell and hands over to a tween that feeds SetPosition step by step.
 */
#include "engine/ui/SnapScrollList.h"

#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(SnapScrollList);

float SnapScrollList::Wrap(float p) const {
  if (itemCount <= 0) return 0;
  if (!loop) return mathf::Clamp(p, 0.0f, static_cast<float>(itemCount - 1));
  const float n = static_cast<float>(itemCount);
  p = std::fmod(p, n);
  return p < 0 ? p + n : p;
}

int SnapScrollList::currentIndex() const {
  if (itemCount <= 0) return -1;
  // With 3 looping cells, position 2.6 rounds to 3 and comes back as cell 0.
  const int i = static_cast<int>(std::lround(position_));
  return loop ? ((i % itemCount) + itemCount) % itemCount : mathf::Clamp(i, 0, itemCount - 1);
}

void SnapScrollList::SetPosition(float p) {
  p = Wrap(p);
  const bool moved = p != position_;
  position_ = p;
  Layout();
  if (moved) onPositionChanged.Invoke(position_);
  const int index = currentIndex();
  // The index is reported only when it differs from the last one reported, so moves within a cell
  // stay quiet.
  if (index != reportedIndex_) {
    reportedIndex_ = index;
    onSelectionChanged.Invoke(index);
  }
}

void SnapScrollList::Start() {
  // The starting cell is recorded without an event.
  reportedIndex_ = currentIndex();
  Layout();
}

void SnapScrollList::SetItemCount(int count) {
  itemCount = std::max(0, count);
  SetPosition(position_);
}

void SnapScrollList::ScrollTo(int index, float duration) {
  // A running tween would keep overwriting the position.
  tween_.Kill();
  if (itemCount <= 0) return;
  float target = static_cast<float>(loop ? index : mathf::Clamp(index, 0, itemCount - 1));
  if (loop) {
    // The shortest way round.
    const float n = static_cast<float>(itemCount);
    target = std::fmod(target, n);
    // With 10 cells, going from 9 to 1 gives -8, which becomes +2; the tween runs to 11 and
    // SetPosition wraps that to 1.
    float d = std::fmod(target - position_, n);
    if (d > n / 2) d -= n;
    if (d < -n / 2) d += n;
    target = position_ + d;
  }
  if (duration <= 0) {
    SetPosition(target);
    return;
  }
  tween_ = Tween::Value(this, position_, target, duration, [this](float v) { SetPosition(v); })
               .SetEase(Ease::OutCubic)
               .SetRealtime();
}

void SnapScrollList::JumpTo(int index) { ScrollTo(index, 0); }

void SnapScrollList::OnDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled() || cellSize <= 0) return;
  const Vec2 now = EventSystem::LocalPoint(gameObject(), e.position);
  const Vec2 before = EventSystem::LocalPoint(gameObject(), e.position - e.delta);
  const float moved = horizontal ? now.x - before.x : before.y - now.y;
  // Dragging the cells left brings the later ones in.
  SetPosition(position_ - moved / cellSize);
}

void SnapScrollList::OnEndDrag(const PointerEvent&) {
  if (itemCount > 0) ScrollTo(static_cast<int>(std::lround(position_)));
}

void SnapScrollList::Layout() {
  if (!content) return;
  const auto& cells = content->children();
  const float n = static_cast<float>(itemCount);
  for (size_t i = 0; i < cells.size(); ++i) {
    float offset = static_cast<float>(i) - position_;
    if (loop && itemCount > 0) {
      // With 10 cells at position 9, cell 0 has offset -9, which becomes 1: the next cell along.
      offset = std::fmod(offset, n);
      if (offset > n / 2) offset -= n;
      if (offset < -n / 2) offset += n;
    }
    const Vec2 at = horizontal ? Vec2{offset * cellSize, 0} : Vec2{0, -offset * cellSize};
    Object* cell = cells[i].get();
    if (auto* r = cell->GetComponent<RectTransform>()) {
      r->SetAnchoredPosition(at);
    } else {
      const Vec3 p = cell->localPosition();
      cell->SetLocalPosition({at.x, at.y, p.z});
    }
  }
}

}  // namespace engine
