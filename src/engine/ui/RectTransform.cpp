/*
 * Works out a UI rectangle from its parent's and keeps two records of its place, the object's
 * local position and the anchored position, in agreement. Sync decides which of the two wins by
 * comparing the local position with the one it last saw. Sizes and reference points are computed
 * on demand by walking up the parents, so a parent must be in step before its children.
 * LayoutChanged and NoteLaidOut let the layout pass skip rectangles that have not changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(RectTransform);

const FieldTable& RectTransform::Fields() {
  // The anchored position is written as it is now, and a copy notes where its
  // object was when copied: a copy that is then placed elsewhere (a template
  // instantiated at a point) keeps that place, any other takes its anchored
  // position in its new parent.
  static const FieldTable table = InheritFields<RectTransform, Behaviour>({
      MakeField<&RectTransform::anchorMin>("anchorMin"),
      MakeField<&RectTransform::anchorMax>("anchorMax"),
      MakeField<&RectTransform::pivot>("pivot"),
      MakeField<&RectTransform::sizeDelta>("sizeDelta"),
      FieldInfo{"anchoredPosition",
                [](const void* o, Json& j, const WriteContext& c) {
                  FieldTraits<Vec2>::Write(static_cast<const RectTransform*>(o)->anchoredPosition(), j, c);
                },
                [](void* o, const Json& j, ReadContext& c) {
                  auto* r = static_cast<RectTransform*>(o);
                  FieldTraits<Vec2>::Read(j, r->anchored_, c);
                  r->placed_ = false;
                },
                [](const void* s, void* d, CopyContext&) {
                  auto* src = static_cast<const RectTransform*>(s);
                  auto* dst = static_cast<RectTransform*>(d);
                  dst->anchored_ = src->anchoredPosition();
                  dst->placed_ = false;
                  // Sync compares the new object's position with this one to tell a copy left
                  // where it was from a copy placed elsewhere.
                  if (src->gameObject()) dst->born_ = src->gameObject()->localPosition();
                },
                {}},
  });
  return table;
}

UIRect RectTransform::RectOr(const Object* o, Vec2 size) {
  if (o->GetKind<RectTransform>()) return RectOf(o);
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

UIRect RectTransform::RectOf(const Object* o) {
  if (!o) return {};
  if (const Canvas* c = o->GetKind<Canvas>(); c && c->isScreenSpace() && c->isRootCanvas()) {
    const Vec2 s = c->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
  }
  if (const auto* r = o->GetKind<RectTransform>()) return r->rect();
  return {-50, -50, 100, 100};
}

Vec2 RectTransform::size() const {
  const Object* o = gameObject();
  if (!o) return sizeDelta;
  if (const Canvas* c = o->GetKind<Canvas>(); c && c->isScreenSpace() && c->isRootCanvas()) return c->size();
  const Object* p = o->parent();
  Vec2 parentSize;
  if (p && (p->GetKind<RectTransform>() || p->GetKind<Canvas>())) parentSize = RectOf(p).size();
  // The anchors' span is a share of the parent and sizeDelta is added to it: a parent 800 wide
  // with anchors 0 and 1 and a delta of -40 gives 760. With equal anchors the size is sizeDelta
  // alone.
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 s) {
  const Vec2 now = size();
  // Adding the difference leaves the anchors' share untouched: at 760 wide with a delta of -40,
  // asking for 500 gives -300, and 800 - 300 = 500.
  sizeDelta = {sizeDelta.x + s.x - now.x, sizeDelta.y + s.y - now.y};
}

UIRect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::RefPoint() const {
  const Object* p = gameObject() ? gameObject()->parent() : nullptr;
  if (!p || !(p->GetKind<RectTransform>() || p->GetKind<Canvas>())) return {};
  const UIRect pr = RectOf(p);
  // The pivot picks a point between the anchors. For a parent from -400 to 400 with anchors 0.25
  // and 0.75, a pivot of 0 gives -200 and a pivot of 0.5 gives 0.
  return {pr.xMin + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
          pr.yMin + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

// Built from a file, it keeps the file's anchored position as a copy does.
void RectTransform::OnValuesRead() {
  if (gameObject()) born_ = gameObject()->localPosition();
}

Vec2 RectTransform::anchoredPosition() const {
  // Until the first placing, the local position does not yet reflect the anchors, so the stored
  // value is the answer. Afterwards it is read from the live position, so a move shows here before
  // the next Sync.
  if (!placed_ || !gameObject()) return anchored_;
  return gameObject()->localPosition().xy() - RefPoint();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchored_ = p;
  Object* o = gameObject();
  if (!o) return;
  const Vec2 ref = RefPoint();
  Vec3 local = o->localPosition();
  local.x = ref.x + p.x;
  local.y = ref.y + p.y;
  o->SetLocalPosition(local);
  // Noted so that the next Sync does not take this move for one made from outside.
  lastLocal_ = local;
  placed_ = true;
}

void RectTransform::Sync() {
  Object* o = gameObject();
  if (!o || o->detached()) return;
  // Canvas::Place sets the position of such a canvas, and anchoring it here would overwrite that.
  if (const Canvas* c = o->GetKind<Canvas>(); c && c->isScreenSpace() && c->isRootCanvas()) return;
  Vec3 local = o->localPosition();
  const Vec2 ref = RefPoint();
  // Once placed, a position other than the last one seen means the object was moved, and that
  // position wins. Before that, it wins if no starting position was noted or the object has left
  // it; otherwise the anchored position does.
  const bool moved = placed_ ? !(local == lastLocal_) : (!born_ || !(local == *born_));
  if (moved) {
    anchored_ = local.xy() - ref;
  } else {
    // Carries the object along with its parent: anchored at the right edge with an offset of -50,
    // it goes from 350 to 450 when a centred parent grows from 800 to 1000 wide.
    local.x = ref.x + anchored_.x;
    local.y = ref.y + anchored_.y;
    o->SetLocalPosition(local);
  }
  lastLocal_ = local;
  placed_ = true;
}

bool RectTransform::LayoutChanged() const {
  const Object* o = gameObject();
  // The parent's size is not among the things compared, so a resized parent does not show here;
  // the parent's own NoteLaidOut result tells of it.
  return !laidOut_ || layoutStale_ || !placed_ || seenParent_ != o->parent() || !(o->localPosition() == lastLocal_) ||
         !(anchorMin == seenMin_) || !(anchorMax == seenMax_) || !(pivot == seenPivot_) || !(sizeDelta == seenDelta_);
}

bool RectTransform::NoteLaidOut() {
  const Vec2 s = size();
  // Must be worked out before the seen values below are overwritten. The pivot counts as well as
  // the size because it shifts rect(), from which children take their reference points.
  const bool moved = !laidOut_ || !(s == seenSize_) || !(pivot == seenPivot_);
  laidOut_ = true;
  layoutStale_ = false;
  seenParent_ = gameObject()->parent();
  seenMin_ = anchorMin;
  seenMax_ = anchorMax;
  seenPivot_ = pivot;
  seenDelta_ = sizeDelta;
  seenSize_ = s;
  return moved;
}

}  // namespace engine
