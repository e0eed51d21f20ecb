#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/view/DrawCollector.h"

namespace engine {

namespace {

struct RouterState {
  std::weak_ptr<Behaviour> press, drag, focus;
  bool dragging = false;
  Vec2 last;
  std::weak_ptr<Object> selected;  // by the last tap, until deselected
  std::weak_ptr<Object> fingerOn;  // selected by the finger that is down
};

RouterState& R() {
  static RouterState r;
  return r;
}

PointerTarget* AsTarget(const std::weak_ptr<Behaviour>& w) {
  auto b = w.lock();
  return b ? dynamic_cast<PointerTarget*>(b.get()) : nullptr;
}

// The canvas's own units at a screen point.
Vec2 CanvasPoint(const Canvas* c, Vec2 screen) {
  // Overlay canvases are laid out in screen units, so the point needs no conversion.
  if (c->renderMode == RenderMode::ScreenSpaceOverlay) return screen;
  const Camera* cam = c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera ? c->worldCamera.get() : nullptr;
  const CameraView v = cam ? cam->view() : CameraView::Main();
  return v.ScreenToWorld(screen);
}

bool Inside(const Object* o, Vec2 p) {
  const Vec3 local = o->InverseTransformPoint({p.x, p.y, o->position().z});
  return RectTransform::RectOf(o).Contains(local.xy());
}

void HitWalk(Object* o, Vec2 p, Object*& hit) {
  if (!o->activeSelf()) return;
  // A point outside the mask rules out the whole subtree, even children that reach beyond it.
  if (const auto* m = o->GetComponent<RectMask2D>(); m && m->enabled() && !Inside(o, p)) return;
  // Graphics that are tap targets, and widgets that draw themselves (having no graphic of their own).
  const bool hasGraphic = o->GetComponent<Graphic>() != nullptr;
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    const bool target = g ? g->raycastTarget : !hasGraphic && dynamic_cast<const UIControl*>(c.get());
    // Later matches overwrite earlier ones, so children win over parents and later siblings over
    // earlier ones.
    if (target && CanvasGroup::BlocksRaycastsAt(o) && Inside(o, p)) hit = o;
  }
  for (const auto& child : o->children()) HitWalk(child.get(), p, hit);
}

template <class T>
T* FindUp(Object* o, bool (*wants)(const T*)) {
  // Starts at the hit object itself, so a tap on a button's label finds the button above it.
  for (Object* p = o; p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled() && wants(t)) return t;
  return nullptr;
}

Behaviour* AsBehaviour(PointerTarget* t) { return dynamic_cast<Behaviour*>(t); }

std::weak_ptr<Behaviour> WeakOf(PointerTarget* t) {
  Behaviour* b = AsBehaviour(t);
  return b ? b->weak_from_this() : std::weak_ptr<Behaviour>();
}

// The object whose handlers a tap on this area reaches.
Object* HandlerObject(Object* o) {
  // With no handler up the tree the area's own object is returned; it still becomes the selection,
  // though nothing is called on it.
  for (Object* p = o; p; p = p->parent())
    if (p->GetComponent<Selectable>() || p->GetComponent<TapEvents>()) return p;
  return o;
}

Finger MakeFinger(bool down) {
  Finger f;
  f.screenPosition = Input::mousePosition();
  f.startScreenPosition = Input::pressPosition();
  f.age = Input::pressAge();
  f.down = down;
  return f;
}

template <class Fn>
void ForHandlers(Object* o, Fn fn) {
  // A copy of the shared pointers: handlers may add or remove components, and each one stays alive
  // until the loop is done.
  std::vector<std::shared_ptr<Behaviour>> comps = o->components();
  for (auto& c : comps) {
    if (!c->isActiveAndEnabled()) continue;
    // fn gets exactly one non-null argument; a component that is both kinds counts as a
    // Selectable.
    if (auto* s = dynamic_cast<Selectable*>(c.get())) fn(s, nullptr);
    else if (auto* t = dynamic_cast<TapEvents*>(c.get())) fn(nullptr, t);
  }
}

void SelectObject(Object* target) {
  RouterState& r = R();
  auto previous = r.selected.lock();
  // Tapping the selected object again sends OnSelect once more without a deselect before it.
  if (previous && previous.get() != target) EventSystem::Deselect();
  // A tap on empty space ends here, having only cleared the old selection.
  if (!target) return;
  r.selected = target->weak_from_this();
  r.fingerOn = target->weak_from_this();
  const Finger f = MakeFinger(true);
  ForHandlers(target, [&](Selectable* s, TapEvents* t) {
    if (s) s->OnSelect(f);
    else t->onSelect.Invoke(f);
  });
}

// The finger-up goes to the object the finger went down on, wherever it is now. The selection
// itself stays.
void ReleaseFinger() {
  RouterState& r = R();
  auto target = r.fingerOn.lock();
  r.fingerOn.reset();
  if (!target || target->destroyed()) return;
  const Finger f = MakeFinger(false);
  ForHandlers(target.get(), [&](Selectable* s, TapEvents* t) {
    if (s) s->OnSelectUp(f);
    else t->onSelectUp.Invoke(f);
  });
}

void LoseFocus(PointerTarget* except) {
  RouterState& r = R();
  PointerTarget* f = AsTarget(r.focus);
  if (!f || f == except) return;
  // Cleared before the call, so a handler that asks for the focus finds none, and one that changes
  // it does not come back here for the same widget.
  r.focus.reset();
  f->OnFocusLost();
}

}  // namespace

Object* EventSystem::RaycastUI(Vec2 screen) {
  for (Canvas* c : DrawCollector::TapOrder()) {
    const auto* raycaster = c->gameObject()->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->enabled()) continue;
    Object* hit = nullptr;
    HitWalk(c->gameObject(), CanvasPoint(c, screen), hit);
    if (hit) return hit;
  }
  return nullptr;
}

Collider2D* EventSystem::RaycastWorld(Vec2 screen) {
  return Physics2D::OverlapPoint(CameraView::Main().ScreenToWorld(screen));
}

Vec2 EventSystem::LocalPoint(const Object* o, Vec2 screen) {
  const Canvas* c = Canvas::Of(o);
  const Vec2 p = c ? CanvasPoint(c, screen) : CameraView::Main().ScreenToWorld(screen);
  return o->InverseTransformPoint({p.x, p.y, o->position().z}).xy();
}

// The reverse of LocalPoint; both must choose the same camera for a canvas or the round trip would
// not match.
Vec2 EventSystem::ScreenPoint(const Object* o, Vec2 local) {
  const Vec2 p = o->TransformPoint({local.x, local.y, 0}).xy();
  const Canvas* c = Canvas::Of(o);
  if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return p;
  const Camera* cam =
      c && c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera ? c->worldCamera.get() : nullptr;
  return (cam ? cam->view() : CameraView::Main()).WorldToScreen(p);
}

Object* EventSystem::selected() {
  auto s = R().selected.lock();
  // Someone may still hold a destroyed object, so a live pointer alone is not enough.
  return s && !s->destroyed() ? s.get() : nullptr;
}

void EventSystem::Deselect() {
  RouterState& r = R();
  auto previous = r.selected.lock();
  // Reset before the handlers run, so they see no selection and may set a new one.
  r.selected.reset();
  if (!previous || previous->destroyed()) return;
  ForHandlers(previous.get(), [&](Selectable* s, TapEvents* t) {
    if (s) s->OnDeselect();
    else t->onDeselect.Invoke();
  });
}

PointerTarget* EventSystem::pressed() { return AsTarget(R().press); }

PointerTarget* EventSystem::focused() { return AsTarget(R().focus); }

// The old widget hears of its loss before the new one is stored. Null, or a behaviour that is no
// pointer target, just clears the focus; giving it to the widget that has it calls nothing.
void EventSystem::SetFocus(Behaviour* widget) {
  PointerTarget* t = widget ? dynamic_cast<PointerTarget*>(widget) : nullptr;
  LoseFocus(t);
  R().focus = t ? widget->weak_from_this() : std::weak_ptr<Behaviour>();
}

// Forgets everything without telling any handler.
void EventSystem::Reset() { R() = RouterState{}; }

// Meant to run once a frame, as movement is measured from the position the previous call stored.
// Press, hold and release are handled in that order, so a press and release within one frame still
// make a click.
void EventSystem::Process() {
  RouterState& r = R();
  const Vec2 pos = Input::mousePosition();
  PointerEvent ev{pos, Input::pressPosition(), pos - r.last};

  if (Input::pointerPressedThisFrame()) {
    r.press.reset();
    r.drag.reset();
    r.dragging = false;
    // Any UI hit keeps the tap from the world, even when no widget takes the press; the world
    // selection then stays as it is.
    if (Object* hit = RaycastUI(pos)) {
      // Press and drag may go to different widgets, such as a button inside a scrolling list.
      PointerTarget* press = FindUp<PointerTarget>(hit, [](const PointerTarget* t) { return t->TakesPress(); });
      PointerTarget* drag = FindUp<PointerTarget>(hit, [](const PointerTarget* t) { return t->TakesDrag(); });
      LoseFocus(press);
      r.press = WeakOf(press);
      r.drag = WeakOf(drag);
      if (press) press->OnPointerDown(ev);
    } else {
      LoseFocus(nullptr);
      Collider2D* area = RaycastWorld(pos);
      SelectObject(area ? HandlerObject(area->gameObject()) : nullptr);
    }
    // The jump from the last position to the new press is not movement, so a release in this same
    // frame reports none.
    ev.delta = {};
  }

  if (Input::pointerHeld() && !Input::pointerPressedThisFrame()) {
    PointerTarget* drag = AsTarget(r.drag);
    // Small movements stay a press, so a slightly shaky tap still clicks.
    if (drag && !r.dragging && (pos - Input::pressPosition()).Length() > kDragThreshold) {
      r.dragging = true;
      // A drag that another widget takes cancels the press: no click.
      PointerTarget* press = AsTarget(r.press);
      if (press && press != drag) {
        press->OnPointerUp(ev);
        r.press.reset();
      }
      drag->OnBeginDrag(ev);
    }
    // The frame that begins a drag also sends its first OnDrag; a finger held still sends none.
    if (drag && r.dragging && !(ev.delta == Vec2{})) drag->OnDrag(ev);
  }

  if (Input::pointerReleasedThisFrame()) {
    PointerTarget* drag = AsTarget(r.drag);
    if (drag && r.dragging) drag->OnEndDrag(ev);
    // Still set if no other widget took over the drag, so one that takes both press and drag can
    // get a click after its drag ends.
    if (PointerTarget* press = AsTarget(r.press)) {
      press->OnPointerUp(ev);
      Object* pressObject = AsBehaviour(press)->gameObject();
      Object* over = RaycastUI(pos);
      // The click needs the finger to come up over the pressed object or something below it;
      // sliding off gives only the pointer-up.
      if (pressObject && over && (over == pressObject || over->IsChildOf(pressObject))) {
        // The widget may be gone after the pointer-up handler; look again.
        if (PointerTarget* still = AsTarget(r.press)) still->OnPointerClick(ev);
      }
    }
    r.press.reset();
    r.drag.reset();
    r.dragging = false;
    // Does nothing after a UI press, which never sets fingerOn.
    ReleaseFinger();
  }
  r.last = pos;
}

}  // namespace engine
