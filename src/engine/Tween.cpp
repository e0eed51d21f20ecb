#include "engine/Tween.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Owned.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

struct TweenData final : Owned {
  TweenKind kind = TweenKind::Value;
  std::string id;
  uint64_t serial = 0;                // creation order, for replacement by id
  std::weak_ptr<TweenData> sequence;  // the sequence it is a step of
  bool ownerFromStep = false;         // a sequence that takes its first step's owner
  bool hasTarget = false;
  std::weak_ptr<Object> target;
  std::weak_ptr<Behaviour> component;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool realtime = false;
  int loops = 1;
  bool yoyo = false;
  double elapsed = 0;
  int64_t createdFrame = 0;
  bool begun = false;
  bool completed = false;
  bool killed = false;
  bool inSequence = false;
  std::function<void()> begin;       // captures the start value
  std::function<void(float)> apply;  // eased fraction -> target
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  struct Step {
    double start;
    std::shared_ptr<TweenData> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Step> steps;  // sequences only
  double lastStepStart = 0;

  bool finished() const { return completed || killed; }

  void Stop() override { killed = true; }
  void Drop() override {
    killed = true;
    begin = nullptr;
    apply = nullptr;
    onComplete = nullptr;
    onUpdate = nullptr;
    steps.clear();
  }

  const TweenData* Root() const {
    const TweenData* r = this;
    while (auto up = r->sequence.lock()) r = up.get();
    return r;
  }
  double total() const { return loops < 0 ? INFINITY : static_cast<double>(duration) * loops; }

  bool TargetGone() const {
    if (!hasTarget) return false;
    if (kind == TweenKind::Fade && !component.expired()) return false;
    return target.expired() && component.expired();
  }

  // Puts the tween at a local time (after its delay). Returns true when done.
  bool SetTime(double local) {
    if (finished()) return true;
    if (TargetGone()) {
      killed = true;
      return true;
    }
    if (!begun) {
      begun = true;
      if (begin) begin();
    }
    if (kind == TweenKind::Sequence) {
      for (Step& s : steps) {
        if (local < s.start) break;
        if (s.tween) {
          s.tween->SetTime(std::min(local - s.start, s.tween->total() + s.tween->delay) - s.tween->delay);
        } else if (!s.fired) {
          s.fired = true;
          if (s.callback) s.callback();
        }
        if (killed) return true;
      }
      if (onUpdate) onUpdate();
      if (local >= duration) Complete();
      return finished();
    }
    if (local < 0) return false;
    double within = local;
    bool backwards = false;
    const bool end = loops >= 0 && local >= total();
    if (duration <= 0) {
      within = 1;
    } else if (end) {
      within = duration;
      backwards = yoyo && loops % 2 == 0;
    } else if (loops != 1) {
      const double n = std::floor(local / duration);
      within = local - n * duration;
      backwards = yoyo && static_cast<int64_t>(n) % 2 == 1;
    }
    float t = duration <= 0 ? 1.0f : static_cast<float>(within / duration);
    if (backwards) t = 1 - t;
    if (apply) apply(Evaluate(ease, t));
    if (onUpdate && !killed) onUpdate();
    if (end && !killed) Complete();
    return finished();
  }

  void Complete() {
    if (finished()) return;
    completed = true;
    if (onComplete) {
      auto fn = std::move(onComplete);
      fn();
    }
  }
};

namespace {
std::vector<std::shared_ptr<TweenData>>& Active() {
  static std::vector<std::shared_ptr<TweenData>> list;
  return list;
}

// Tweens given an id since the last tick; they replace older namesakes then,
// once the sequences being built this frame have taken their steps.
std::vector<std::weak_ptr<TweenData>>& Claims() {
  static std::vector<std::weak_ptr<TweenData>> list;
  return list;
}

std::shared_ptr<TweenData> Make(TweenKind kind, float duration) {
  static uint64_t serial = 0;
  auto d = std::make_shared<TweenData>();
  d->kind = kind;
  d->serial = ++serial;
  d->duration = std::max(0.0f, duration);
  d->createdFrame = Time::frameCount();
  Active().push_back(d);
  return d;
}

void Own(const std::shared_ptr<TweenData>& d, Object* owner) {
  if (!owner) return;
  d->hasTarget = true;
  d->target = owner->weak_from_this();
  Ownership::Give(owner, d);
}

void Own(const std::shared_ptr<TweenData>& d, Behaviour* owner) {
  if (!owner) return;
  d->hasTarget = true;
  d->component = owner->weak_from_this();
  Ownership::Give(owner, d);
}

std::shared_ptr<TweenData> ForObject(TweenKind kind, Object* target, float duration) {
  auto d = Make(kind, duration);
  d->hasTarget = true;
  Own(d, target);
  return d;
}

// Every live tween wherever it runs: on its own or as a step of a sequence.
template <class Fn>
void VisitTween(const std::shared_ptr<TweenData>& d, Fn& fn) {
  if (d->finished()) return;
  fn(d);
  for (auto& step : d->steps)
    if (step.tween) VisitTween(step.tween, fn);
}

template <class Fn>
void VisitAll(Fn fn) {
  std::vector<std::shared_ptr<TweenData>> list = Active();
  for (auto& d : list)
    if (!d->inSequence) VisitTween(d, fn);
}

void ResolveClaims() {
  std::vector<std::weak_ptr<TweenData>> claims;
  claims.swap(Claims());
  for (auto& w : claims) {
    auto claim = w.lock();
    if (!claim || claim->finished()) continue;
    const TweenData* root = claim->Root();
    VisitAll([&](const std::shared_ptr<TweenData>& other) {
      if (other->serial < claim->serial && other->kind == claim->kind && other->id == claim->id &&
          other->Root() != root)
        other->killed = true;
    });
  }
}

Vec3 LerpAngles(Vec3 from, Vec3 to, float t) {
  return {from.x + mathf::DeltaAngle(from.x, to.x) * t, from.y + mathf::DeltaAngle(from.y, to.y) * t,
          from.z + mathf::DeltaAngle(from.z, to.z) * t};
}
}  // namespace

TweenHandle Tween::Move(Object* target, Vec3 to, float duration) {
  auto d = ForObject(TweenKind::Move, target, duration);
  auto from = std::make_shared<Vec3>();
  std::weak_ptr<Object> w = d->target;
  d->begin = [w, from] {
    if (auto o = w.lock()) *from = o->position();
  };
  d->apply = [w, from, to](float t) {
    if (auto o = w.lock()) o->SetPosition(Vec3::Lerp(*from, to, t));
  };
  return TweenHandle(d);
}

TweenHandle Tween::MoveLocal(Object* target, Vec3 to, float duration) {
  auto d = ForObject(TweenKind::MoveLocal, target, duration);
  auto from = std::make_shared<Vec3>();
  std::weak_ptr<Object> w = d->target;
  d->begin = [w, from] {
    if (auto o = w.lock()) *from = o->localPosition();
  };
  d->apply = [w, from, to](float t) {
    if (auto o = w.lock()) o->SetLocalPosition(Vec3::Lerp(*from, to, t));
  };
  return TweenHandle(d);
}

TweenHandle Tween::Scale(Object* target, Vec3 to, float duration) {
  auto d = ForObject(TweenKind::Scale, target, duration);
  auto from = std::make_shared<Vec3>();
  std::weak_ptr<Object> w = d->target;
  d->begin = [w, from] {
    if (auto o = w.lock()) *from = o->localScale();
  };
  d->apply = [w, from, to](float t) {
    if (auto o = w.lock()) o->SetLocalScale(Vec3::Lerp(*from, to, t));
  };
  return TweenHandle(d);
}

TweenHandle Tween::Rotate(Object* target, Vec3 to, float duration) {
  auto d = ForObject(TweenKind::Rotate, target, duration);
  auto from = std::make_shared<Vec3>();
  std::weak_ptr<Object> w = d->target;
  d->begin = [w, from] {
    if (auto o = w.lock()) *from = o->localEulerAngles();
  };
  d->apply = [w, from, to](float t) {
    if (auto o = w.lock()) o->SetLocalEulerAngles(LerpAngles(*from, to, t));
  };
  return TweenHandle(d);
}

TweenHandle Tween::Fade(Behaviour* target, float to, float duration) {
  auto d = Make(TweenKind::Fade, duration);
  d->hasTarget = true;
  Own(d, target);
  auto from = std::make_shared<float>(1.0f);
  std::weak_ptr<Behaviour> w = d->component;
  d->begin = [w, from] {
    if (auto b = w.lock()) *from = b->GetAlpha().value_or(1.0f);
  };
  d->apply = [w, from, to](float t) {
    if (auto b = w.lock()) b->SetAlpha(mathf::LerpUnclamped(*from, to, t));
  };
  return TweenHandle(d);
}

TweenHandle Tween::Fade(Object* target, float to, float duration) {
  Behaviour* found = nullptr;
  if (target)
    for (auto& c : target->components())
      if (c->GetAlpha()) {
        found = c.get();
        break;
      }
  return Fade(found, to, duration);
}

namespace {
template <class Owner>
TweenHandle MakeValue(Owner* owner, float from, float to, float duration, std::function<void(float)> setter) {
  auto d = Make(TweenKind::Value, duration);
  d->apply = [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(mathf::LerpUnclamped(from, to, t));
  };
  Own(d, owner);
  return TweenHandle(d);
}

template <class Owner>
TweenHandle MakeDelayedCall(Owner* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  auto d = Make(TweenKind::Delay, seconds);
  d->ease = Ease::Linear;
  d->realtime = ignoreTimeScale;
  d->onComplete = std::move(fn);
  Own(d, owner);
  return TweenHandle(d);
}
}  // namespace

TweenHandle Tween::Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
  return MakeValue(owner, from, to, duration, std::move(setter));
}

TweenHandle Tween::ValueFor(Behaviour* owner, float from, float to, float duration, std::function<void(float)> setter) {
  return MakeValue(owner, from, to, duration, std::move(setter));
}

TweenHandle Tween::DelayedCall(Object* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  return MakeDelayedCall(owner, seconds, std::move(fn), ignoreTimeScale);
}

TweenHandle Tween::DelayedCallFor(Behaviour* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  return MakeDelayedCall(owner, seconds, std::move(fn), ignoreTimeScale);
}

TweenHandle Tween::Sequence() {
  auto d = Make(TweenKind::Sequence, 0);
  d->ease = Ease::Linear;
  d->ownerFromStep = true;
  return TweenHandle(d);
}

TweenHandle Tween::Sequence(Object* owner) {
  auto d = Make(TweenKind::Sequence, 0);
  d->ease = Ease::Linear;
  Own(d, owner);
  return TweenHandle(d);
}

int Tween::Kill(const std::string& id, bool complete) {
  std::vector<std::shared_ptr<TweenData>> found;
  VisitAll([&](const std::shared_ptr<TweenData>& d) {
    if (d->id == id) found.push_back(d);
  });
  int n = 0;
  for (auto& d : found)
    if (!d->finished()) {
      TweenHandle(d).Kill(complete);
      ++n;
    }
  return n;
}

int Tween::Kill(Object* target, bool complete) {
  std::vector<std::shared_ptr<TweenData>> found;
  VisitAll([&](const std::shared_ptr<TweenData>& d) {
    if (!d->hasTarget) return;
    auto o = d->target.lock();
    auto c = d->component.lock();
    if (o.get() == target || (c && c->gameObject() == target)) found.push_back(d);
  });
  int n = 0;
  for (auto& d : found)
    if (!d->finished()) {
      TweenHandle(d).Kill(complete);
      ++n;
    }
  return n;
}

void Tween::KillAll() {
  for (auto& d : Active()) d->killed = true;
  Active().clear();
  Claims().clear();
}

bool Tween::IsTweening(const std::string& id) {
  bool found = false;
  VisitAll([&](const std::shared_ptr<TweenData>& d) { found = found || d->id == id; });
  return found;
}

size_t Tween::Count() {
  size_t n = 0;
  for (auto& d : Active())
    if (!d->finished()) ++n;
  return n;
}

void Tween::Tick() {
  ResolveClaims();
  auto& list = Active();
  const size_t count = list.size();
  const int64_t frame = Time::frameCount();
  // A callback may empty the list (KillAll).
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    std::shared_ptr<TweenData> d = list[i];
    if (d->finished() || d->inSequence || d->createdFrame == frame) continue;
    d->elapsed += d->realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
    d->SetTime(d->elapsed - d->delay);
  }
  std::erase_if(list, [](const std::shared_ptr<TweenData>& d) { return d->finished() || d->inSequence; });
  ResolveClaims();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto d = d_.lock()) d->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto d = d_.lock()) d->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetId(const std::string& id) {
  auto d = d_.lock();
  if (!d) return *this;
  d->id = id;
  Claims().push_back(d);
  return *this;
}

TweenHandle& TweenHandle::SetRealtime(bool ignoreTimeScale) {
  if (auto d = d_.lock()) {
    d->realtime = ignoreTimeScale;
    for (auto& s : d->steps)
      if (s.tween) s.tween->realtime = ignoreTimeScale;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
  if (auto d = d_.lock()) {
    d->loops = loops == 0 ? 1 : loops;
    d->yoyo = yoyo;
  }
  return *this;
}

// A finished tween keeps no callback: it would only hold its captures.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto d = d_.lock(); d && !d->finished()) d->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto d = d_.lock(); d && !d->finished()) d->onUpdate = std::move(fn);
  return *this;
}

namespace {
void TakeStep(const std::shared_ptr<TweenData>& sequence, const std::shared_ptr<TweenData>& step) {
  step->inSequence = true;
  step->sequence = sequence;
  if (!sequence->ownerFromStep || !step->hasTarget) return;
  sequence->ownerFromStep = false;
  if (auto o = step->target.lock()) Own(sequence, o.get());
  else if (auto c = step->component.lock()) Own(sequence, c.get());
}
}  // namespace

TweenHandle& TweenHandle::Append(TweenHandle tween) {
  auto d = d_.lock();
  auto t = tween.data();
  if (!d || !t || d->kind != TweenKind::Sequence) return *this;
  TakeStep(d, t);
  d->lastStepStart = d->duration;
  d->steps.push_back({d->duration, t, nullptr});
  d->duration += static_cast<float>(t->delay + t->total());
  return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
  auto d = d_.lock();
  auto t = tween.data();
  if (!d || !t || d->kind != TweenKind::Sequence) return *this;
  TakeStep(d, t);
  d->steps.push_back({d->lastStepStart, t, nullptr});
  d->duration = std::max(d->duration, static_cast<float>(d->lastStepStart + t->delay + t->total()));
  return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
  if (auto d = d_.lock()) {
    d->lastStepStart = d->duration;
    d->duration += std::max(0.0f, seconds);
  }
  return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
  if (auto d = d_.lock(); d && !d->finished()) d->steps.push_back({d->duration, nullptr, std::move(fn)});
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto d = d_.lock();
  if (!d || d->finished()) return;
  if (complete && !d->TargetGone()) {
    d->SetTime(d->loops < 0 ? d->duration : d->total());
    d->Complete();
  }
  d->killed = true;
}

bool TweenHandle::IsActive() const {
  auto d = d_.lock();
  return d && !d->finished();
}

float TweenHandle::duration() const {
  auto d = d_.lock();
  return d ? d->duration : 0;
}

}  // namespace engine
