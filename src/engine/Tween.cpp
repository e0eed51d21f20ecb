#include "engine/Tween.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Owned.h"
#include "engine/PageArena.h"
#include "engine/Time.h"

namespace engine {

namespace {

// What few tweens need: an id, callbacks, a value setter, a sequence's steps.
struct TweenExtra {
  std::string id;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  struct Step {
    double start;
    uint64_t tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Step> steps;
  double lastStepStart = 0;
};

// One tween, by value: what the tick reads and writes for a live tween, in
// one cache line. What is read only when a tween is made, found, ended or
// given callbacks lies with its key's slot (TweenCold, through Cold()), which
// stays where it is while the record moves.
// Its target lives as long as the tween does: the target's destruction kills
// it (the ownership rule), so a live tween's pointers are always good and a
// finished one's are never read.
struct alignas(64) TweenRec {
  TweenKind kind = TweenKind::Value;
  Ease ease = Ease::OutQuad;
  bool realtime : 1 = false;
  bool yoyo : 1 = false;
  bool begun : 1 = false;
  bool completed : 1 = false;
  bool killed : 1 = false;
  bool inSequence : 1 = false;
  bool hasTarget : 1 = false;
  bool ownerFromStep : 1 = false;  // a sequence that takes its first step's owner
  bool dropPending : 1 = false;    // dropped while one of its callbacks ran
  bool released : 1 = false;       // finished and its key freed: a gap in the pool
  bool hasExtra : 1 = false;       // its cold record holds a TweenExtra
  bool busy : 1 = false;           // one of its callbacks is on the stack (the depth is cold)
  uint32_t slot = 0;               // its key's, beside which its cold record lies
  int32_t loops = 1;
  float duration = 0;
  int32_t createdFrame = 0;  // the frame count's low bits: only compared for equality
  float delay = 0;
  double elapsed = 0;
  Transform* xf = nullptr;  // the target's, written without touching the object
  Vec3 from{};
  Vec3 to{};

  bool finished() const { return completed || killed; }
  double total() const { return loops < 0 ? INFINITY : static_cast<double>(duration) * loops; }
};
static_assert(sizeof(TweenRec) == 64, "a tween's hot record is one cache line");

struct TweenCold {
  Object* target = nullptr;
  Behaviour* component = nullptr;
  uint64_t serial = 0;    // creation order, for replacement by id
  uint64_t sequence = 0;  // the sequence it is a step of
  std::unique_ptr<TweenExtra> extra;
  uint32_t busyDepth = 0;  // its callbacks on the stack
};

// Blocks of a pool's memory that stay where they are: a record's address is
// good while its callbacks start more.
template <class T>
struct ArenaDelete {
  void operator()(T* c) const {
    c->~T();
    page_arena::Release(c, alignof(T));
  }
};
template <class T>
std::unique_ptr<T, ArenaDelete<T>> NewBlock() {
  return std::unique_ptr<T, ArenaDelete<T>>(new (page_arena::Allocate(sizeof(T), alignof(T))) T());
}

constexpr size_t kChunk = 1024;
struct Chunk {
  TweenRec hot[kChunk];
};

// A key names a slot and the slot's generation; the slot knows where its
// record lies now. The slots' cold records lie beside them, so that asking
// whether a key still holds reads a small, dense table.
struct Slot {
  uint32_t index = 0;
  uint32_t gen : 31 = 1;
  uint32_t used : 1 = 0;
};
static_assert(sizeof(Slot) == 8);
struct SlotChunk {
  Slot slot[kChunk];
  TweenCold cold[kChunk];
};

// Tweens in creation order, in chunks so that a record stays where it is while
// its callbacks start more; keys name them through slots that follow their
// records when the tick closes the gaps.
struct Pool {
  std::vector<std::unique_ptr<Chunk, ArenaDelete<Chunk>>> chunks;
  size_t size = 0;
  std::vector<std::unique_ptr<SlotChunk, ArenaDelete<SlotChunk>>> slotChunks;
  uint32_t slotCount = 0;
  std::vector<uint32_t> freeSlots;
  // Tweens given an id since the last tick; they replace older namesakes then,
  // once the sequences being built this frame have taken their steps.
  std::vector<uint64_t> claims;
  size_t gaps = 0;  // released records not yet closed up
  uint64_t serial = 0;
  bool ticking = false;

  TweenRec& At(size_t i) { return chunks[i / kChunk]->hot[i % kChunk]; }
  Slot& SlotAt(uint32_t s) { return slotChunks[s / kChunk]->slot[s % kChunk]; }
  const Slot& SlotAt(uint32_t s) const { return slotChunks[s / kChunk]->slot[s % kChunk]; }
  TweenCold& ColdOf(uint32_t s) { return slotChunks[s / kChunk]->cold[s % kChunk]; }

  static uint64_t KeyOf(uint32_t slot, uint32_t gen) { return (static_cast<uint64_t>(gen) << 32) | slot; }
  uint64_t KeyOf(const TweenRec& r) const { return KeyOf(r.slot, SlotAt(r.slot).gen); }

  bool Holds(uint64_t key) const {
    const auto slot = static_cast<uint32_t>(key);
    const auto gen = static_cast<uint32_t>(key >> 32);
    if (slot >= slotCount) return false;
    const Slot& s = SlotAt(slot);
    return s.used && s.gen == gen;
  }

  TweenRec* Get(uint64_t key) { return Holds(key) ? &At(SlotAt(static_cast<uint32_t>(key)).index) : nullptr; }

  TweenRec& Add() {
    if (size == chunks.size() * kChunk) chunks.push_back(NewBlock<Chunk>());
    uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      if (slotCount == slotChunks.size() * kChunk) slotChunks.push_back(NewBlock<SlotChunk>());
      slot = slotCount++;
    }
    Slot& s = SlotAt(slot);
    s.used = 1;
    s.index = static_cast<uint32_t>(size);
    ColdOf(slot) = TweenCold{};
    TweenRec& r = At(size);
    ++size;
    r = TweenRec{};
    r.slot = slot;
    // Tweens are made in bursts, and the slot a new one takes was last touched
    // when its previous tween was made: what the one made a few after this one
    // writes is asked for now, while the callers go on. (Written out here: in
    // a helper of their own, g++ 12 left these prefetches out altogether.)
    constexpr size_t kAhead = 4;
    if (freeSlots.size() >= kAhead) {
      const uint32_t next = freeSlots[freeSlots.size() - kAhead];
      __builtin_prefetch(&SlotAt(next), 1);
      const char* cold = reinterpret_cast<const char*>(&ColdOf(next));
      __builtin_prefetch(cold, 1);
      __builtin_prefetch(cold + sizeof(TweenCold) - 1, 1);
    }
    if (const size_t at = size + kAhead - 1; at < chunks.size() * kChunk) __builtin_prefetch(&At(at), 1);
    return r;
  }

  // A freed slot keeps nothing of its tween: its cold record is cleared when taken again.
  void FreeSlot(uint32_t slot) {
    Slot& s = SlotAt(slot);
    s.used = 0;
    ++s.gen;
    freeSlots.push_back(slot);
  }

  void MoveTo(size_t from, size_t to) {
    TweenRec& r = At(to);
    r = At(from);
    SlotAt(r.slot).index = static_cast<uint32_t>(to);
  }
};

Pool& P() {
  static Pool p;
  return p;
}

TweenCold& Cold(const TweenRec& r) { return P().ColdOf(r.slot); }

TweenExtra& More(TweenRec& r) {
  TweenCold& c = Cold(r);
  if (!c.extra) c.extra = std::make_unique<TweenExtra>();
  r.hasExtra = true;
  return *c.extra;
}

TweenExtra* ExtraOf(const TweenRec& r) { return r.hasExtra ? Cold(r).extra.get() : nullptr; }

constexpr size_t kPrefetchAhead = 16;

void DropExtra(TweenRec& r);

// A sequence's steps end with it.
void KillSteps(TweenRec& r) {
  TweenExtra* extra = ExtraOf(r);
  if (!extra) return;
  for (auto& s : extra->steps)
    if (TweenRec* t = P().Get(s.tween)) {
      t->killed = true;
      DropExtra(*t);
    }
}

// Frees what the tween's callbacks hold, unless one of them is running: then
// once it is back.
void DropExtra(TweenRec& r) {
  if (r.busy) {
    r.dropPending = true;
    return;
  }
  r.dropPending = false;
  if (!r.hasExtra) return;
  KillSteps(r);
  r.hasExtra = false;
  std::unique_ptr<TweenExtra> gone = std::move(Cold(r).extra);
}

// Guards a record's callbacks while they run.
struct Busy {
  TweenRec& r;
  const uint32_t slot, gen;
  explicit Busy(TweenRec& rec) : r(rec), slot(rec.slot), gen(P().SlotAt(rec.slot).gen) {
    ++P().ColdOf(slot).busyDepth;
    r.busy = true;
  }
  ~Busy() {
    if (P().SlotAt(slot).gen != gen) return;  // its tween went meanwhile (every tween killed from a callback)
    if (--P().ColdOf(slot).busyDepth > 0) return;
    r.busy = false;
    if (r.dropPending) DropExtra(r);
  }
};

const TweenRec* Root(const TweenRec* r) {
  while (const TweenRec* up = P().Get(Cold(*r).sequence)) r = up;
  return r;
}

const std::string& IdOf(const TweenRec& r) {
  static const std::string none;
  const TweenExtra* extra = ExtraOf(r);
  return extra ? extra->id : none;
}

Vec3 LerpAngles(Vec3 from, Vec3 to, float t) {
  return {from.x + mathf::DeltaAngle(from.x, to.x) * t, from.y + mathf::DeltaAngle(from.y, to.y) * t,
          from.z + mathf::DeltaAngle(from.z, to.z) * t};
}

// The start value, taken when the tween first runs.
void Begin(TweenRec& r) {
  switch (r.kind) {
    case TweenKind::Move:
      r.from = r.xf->WorldPosition();
      break;
    case TweenKind::MoveLocal:
      r.from = r.xf->position;
      break;
    case TweenKind::Scale:
      r.from = r.xf->scale;
      break;
    case TweenKind::Rotate:
      r.from = r.xf->euler;
      break;
    case TweenKind::Fade:
      r.from.x = Cold(r).component->GetAlpha().value_or(1.0f);
      break;
    default:
      break;
  }
}

void Apply(TweenRec& r, float t) {
  switch (r.kind) {
    case TweenKind::Move:
      r.xf->SetWorldPosition(Vec3::Lerp(r.from, r.to, t));
      break;
    case TweenKind::MoveLocal:
      r.xf->position = Vec3::Lerp(r.from, r.to, t);
      break;
    case TweenKind::Scale:
      r.xf->scale = Vec3::Lerp(r.from, r.to, t);
      break;
    case TweenKind::Rotate:
      r.xf->euler = LerpAngles(r.from, r.to, t);
      break;
    case TweenKind::Fade:
      Cold(r).component->SetAlpha(mathf::LerpUnclamped(r.from.x, r.to.x, t));
      break;
    case TweenKind::Value:
      if (TweenExtra* extra = ExtraOf(r); extra && extra->setter) {
        Busy busy(r);
        extra->setter(mathf::LerpUnclamped(r.from.x, r.to.x, t));
      }
      break;
    default:
      break;
  }
}

void Complete(TweenRec& r) {
  if (r.finished()) return;
  r.completed = true;
  if (TweenExtra* extra = ExtraOf(r); extra && extra->onComplete) {
    Busy busy(r);
    auto fn = std::move(extra->onComplete);
    fn();
  }
}

void Updated(TweenRec& r) {
  if (r.killed) return;
  TweenExtra* extra = ExtraOf(r);
  if (!extra || !extra->onUpdate) return;
  Busy busy(r);
  extra->onUpdate();
}

// Puts the tween at a local time (after its delay). Returns true when done.
bool SetTime(TweenRec& r, double local) {
  if (r.finished()) return true;
  if (!r.begun) {
    r.begun = true;
    Begin(r);
  }
  if (r.kind == TweenKind::Sequence) {
    {
      Busy busy(r);
      // Callbacks may add steps: the list is read by index.
      for (size_t i = 0; ExtraOf(r) && i < ExtraOf(r)->steps.size(); ++i) {
        TweenExtra::Step& s = ExtraOf(r)->steps[i];
        if (local < s.start) break;
        if (s.tween) {
          if (TweenRec* t = P().Get(s.tween)) SetTime(*t, std::min(local - s.start, t->total() + t->delay) - t->delay);
        } else if (!s.fired) {
          s.fired = true;
          if (s.callback) s.callback();
        }
        if (r.killed) return true;
      }
    }
    Updated(r);
    if (local >= r.duration) Complete(r);
    return r.finished();
  }
  if (local < 0) return false;
  double within = local;
  bool backwards = false;
  const bool end = r.loops >= 0 && local >= r.total();
  if (r.duration <= 0) {
    within = 1;
  } else if (end) {
    within = r.duration;
    backwards = r.yoyo && r.loops % 2 == 0;
  } else if (r.loops != 1) {
    const double n = std::floor(local / r.duration);
    within = local - n * r.duration;
    backwards = r.yoyo && static_cast<int64_t>(n) % 2 == 1;
  }
  float t = r.duration <= 0 ? 1.0f : static_cast<float>(within / r.duration);
  if (backwards) t = 1 - t;
  Apply(r, Evaluate(r.ease, t));
  Updated(r);
  if (end && !r.killed) Complete(r);
  return r.finished();
}

uint64_t Make(TweenKind kind, float duration) {
  Pool& p = P();
  TweenRec& r = p.Add();
  r.kind = kind;
  Cold(r).serial = ++p.serial;
  r.duration = std::max(0.0f, duration);
  r.createdFrame = static_cast<int32_t>(Time::frameCount());
  return p.KeyOf(r);
}

void Own(uint64_t key, Object* owner) {
  TweenRec* r = P().Get(key);
  if (!r || !owner) return;
  r->hasTarget = true;
  Cold(*r).target = owner;
  Ownership::GiveTween(owner, key);
}

void Own(uint64_t key, Behaviour* owner) {
  TweenRec* r = P().Get(key);
  if (!r || !owner) return;
  r->hasTarget = true;
  Cold(*r).component = owner;
  Ownership::GiveTween(owner, key);
}

// A tween of an object: without one it has nothing to drive and ends at once.
uint64_t ForObject(TweenKind kind, Object* target, float duration, Vec3 to) {
  const uint64_t key = Make(kind, duration);
  TweenRec& r = *P().Get(key);
  r.to = to;
  r.hasTarget = true;
  if (target) {
    r.xf = target->transform();
    Own(key, target);
  } else {
    r.killed = true;
  }
  return key;
}

// Every live tween wherever it runs, on its own or as a step of a sequence,
// each sequence followed by its steps.
template <class Fn>
void VisitTween(TweenRec& r, Fn& fn) {
  if (r.finished()) return;
  fn(r);
  for (size_t i = 0; ExtraOf(r) && i < ExtraOf(r)->steps.size(); ++i)
    if (TweenRec* t = P().Get(ExtraOf(r)->steps[i].tween)) VisitTween(*t, fn);
}

template <class Fn>
void VisitAll(Fn fn) {
  Pool& p = P();
  for (size_t i = 0; i < p.size; ++i)
    if (!p.At(i).inSequence) VisitTween(p.At(i), fn);
}

void ResolveClaims() {
  Pool& p = P();
  if (p.claims.empty()) return;
  std::vector<uint64_t> claims;
  claims.swap(p.claims);
  for (uint64_t key : claims) {
    TweenRec* claim = p.Get(key);
    if (!claim || claim->finished()) continue;
    const TweenRec* root = Root(claim);
    const uint64_t serial = Cold(*claim).serial;
    const TweenKind kind = claim->kind;
    const std::string id = IdOf(*claim);
    VisitAll([&](TweenRec& other) {
      if (Cold(other).serial < serial && other.kind == kind && IdOf(other) == id && Root(&other) != root) other.killed = true;
    });
  }
}

// Kills what was found, completing it if asked; returns how many were live.
int KillFound(const std::vector<uint64_t>& found, bool complete) {
  int n = 0;
  for (uint64_t key : found)
    if (TweenRec* r = P().Get(key); r && !r->finished()) {
      TweenHandle(key).Kill(complete);
      ++n;
    }
  return n;
}

TweenHandle Value(uint64_t key, float from, float to, std::function<void(float)> setter) {
  TweenRec& r = *P().Get(key);
  r.from.x = from;
  r.to.x = to;
  if (setter) More(r).setter = std::move(setter);
  return TweenHandle(key);
}

uint64_t Delayed(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  const uint64_t key = Make(TweenKind::Delay, seconds);
  TweenRec& r = *P().Get(key);
  r.ease = Ease::Linear;
  r.realtime = ignoreTimeScale;
  if (fn) More(r).onComplete = std::move(fn);
  return key;
}
}  // namespace

namespace tween_pool {
void Stop(uint64_t key) {
  if (TweenRec* r = P().Get(key)) r->killed = true;
}

void Drop(uint64_t key) {
  if (TweenRec* r = P().Get(key)) {
    r->killed = true;
    DropExtra(*r);
  }
}

bool Live(uint64_t key) {
  const TweenRec* r = P().Get(key);
  return r && !r->finished();
}

bool Held(uint64_t key) { return P().Holds(key); }
}  // namespace tween_pool

TweenHandle Tween::Move(Object* target, Vec3 to, float duration) {
  return TweenHandle(ForObject(TweenKind::Move, target, duration, to));
}

TweenHandle Tween::MoveLocal(Object* target, Vec3 to, float duration) {
  return TweenHandle(ForObject(TweenKind::MoveLocal, target, duration, to));
}

TweenHandle Tween::Scale(Object* target, Vec3 to, float duration) {
  return TweenHandle(ForObject(TweenKind::Scale, target, duration, to));
}

TweenHandle Tween::Rotate(Object* target, Vec3 to, float duration) {
  return TweenHandle(ForObject(TweenKind::Rotate, target, duration, to));
}

TweenHandle Tween::Fade(Behaviour* target, float to, float duration) {
  const uint64_t key = Make(TweenKind::Fade, duration);
  TweenRec& r = *P().Get(key);
  r.from.x = 1.0f;
  r.to.x = to;
  r.hasTarget = true;
  if (target) Own(key, target);
  else r.killed = true;
  return TweenHandle(key);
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

TweenHandle Tween::Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
  const uint64_t key = Make(TweenKind::Value, duration);
  TweenHandle h = engine::Value(key, from, to, std::move(setter));
  Own(key, owner);
  return h;
}

TweenHandle Tween::ValueFor(Behaviour* owner, float from, float to, float duration, std::function<void(float)> setter) {
  const uint64_t key = Make(TweenKind::Value, duration);
  TweenHandle h = engine::Value(key, from, to, std::move(setter));
  Own(key, owner);
  return h;
}

TweenHandle Tween::DelayedCall(Object* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  const uint64_t key = Delayed(seconds, std::move(fn), ignoreTimeScale);
  Own(key, owner);
  return TweenHandle(key);
}

TweenHandle Tween::DelayedCallFor(Behaviour* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  const uint64_t key = Delayed(seconds, std::move(fn), ignoreTimeScale);
  Own(key, owner);
  return TweenHandle(key);
}

TweenHandle Tween::Sequence() {
  const uint64_t key = Make(TweenKind::Sequence, 0);
  TweenRec& r = *P().Get(key);
  r.ease = Ease::Linear;
  r.ownerFromStep = true;
  return TweenHandle(key);
}

TweenHandle Tween::Sequence(Object* owner) {
  const uint64_t key = Make(TweenKind::Sequence, 0);
  P().Get(key)->ease = Ease::Linear;
  Own(key, owner);
  return TweenHandle(key);
}

int Tween::Kill(const std::string& id, bool complete) {
  std::vector<uint64_t> found;
  VisitAll([&](TweenRec& r) {
    if (IdOf(r) == id) found.push_back(P().KeyOf(r));
  });
  return KillFound(found, complete);
}

int Tween::Kill(Object* target, bool complete) {
  std::vector<uint64_t> found;
  VisitAll([&](TweenRec& r) {
    const TweenCold& c = Cold(r);
    if (r.hasTarget && (c.target == target || (c.component && c.component->gameObject() == target)))
      found.push_back(P().KeyOf(r));
  });
  return KillFound(found, complete);
}

void Tween::KillAll() {
  Pool& p = P();
  p.claims.clear();
  for (size_t i = 0; i < p.size; ++i) p.At(i).killed = true;
  if (p.ticking) return;  // the tick takes them out
  // Dropped callbacks may start more; those go too.
  for (size_t i = 0; i < p.size; ++i) {
    TweenRec& r = p.At(i);
    r.killed = true;
    DropExtra(r);
    if (!r.released) p.FreeSlot(r.slot);
  }
  for (size_t i = 0; i < p.size; ++i) {
    TweenCold& c = p.ColdOf(p.At(i).slot);
    std::unique_ptr<TweenExtra> gone = std::move(c.extra);
    c = TweenCold{};
    p.At(i) = TweenRec{};
  }
  p.size = 0;
  p.gaps = 0;
}

bool Tween::IsTweening(const std::string& id) {
  bool found = false;
  VisitAll([&](TweenRec& r) { found = found || IdOf(r) == id; });
  return found;
}

size_t Tween::Count() {
  Pool& p = P();
  size_t n = 0;
  for (size_t i = 0; i < p.size; ++i)
    if (!p.At(i).finished() && !p.At(i).inSequence) ++n;
  return n;
}

void Tween::Tick() {
  ResolveClaims();
  Pool& p = P();
  const size_t count = p.size;
  const auto frame = static_cast<int32_t>(Time::frameCount());
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  p.ticking = true;
  // A finished tween leaves a gap; the gaps are closed in the same pass once
  // they make up a quarter of the pool, since closing them moves every record
  // behind them. What callbacks start meanwhile joins at the end and first
  // runs in the next tick.
  const bool compact = p.gaps > 0 && p.gaps * 4 >= count;
  size_t write = 0;
  for (size_t i = 0; i < count; ++i) {
    // The records lie in a row, their targets' transforms anywhere: asking for
    // a transform a few records early hides most of its fetch.
    // So is the key slot of one that will move or end now, which both write;
    // the records those are read from are asked for further ahead still.
    if (i + 2 * kPrefetchAhead < count) __builtin_prefetch(&p.At(i + 2 * kPrefetchAhead), 1);
    if (i + kPrefetchAhead < count) {
      const TweenRec& ahead = p.At(i + kPrefetchAhead);
      if (ahead.xf) __builtin_prefetch(ahead.xf, 1);
      if (!ahead.released && (compact || ahead.finished() || ahead.elapsed + scaled >= ahead.total() + ahead.delay))
        __builtin_prefetch(&p.SlotAt(ahead.slot), 1);
    }
    TweenRec& r = p.At(i);
    if (r.released) continue;
    if (!r.finished() && !r.inSequence && r.createdFrame != frame) {
      r.elapsed += r.realtime ? unscaled : scaled;
      SetTime(r, r.elapsed - r.delay);
    }
    if (r.finished()) {
      DropExtra(r);
      p.FreeSlot(r.slot);
      r.released = true;
      ++p.gaps;
      continue;
    }
    if (!compact) continue;
    if (write != i) p.MoveTo(i, write);
    ++write;
  }
  if (compact) {
    for (size_t i = count; i < p.size; ++i) {
      if (write != i) p.MoveTo(i, write);
      ++write;
    }
    // Past the new end lie only copies: what they held went with the moved records.
    p.size = write;
    p.gaps = 0;
  }
  p.ticking = false;
  ResolveClaims();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRec* r = P().Get(key_)) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenRec* r = P().Get(key_)) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetId(const std::string& id) {
  TweenRec* r = P().Get(key_);
  if (!r) return *this;
  More(*r).id = id;
  P().claims.push_back(key_);
  return *this;
}

TweenHandle& TweenHandle::SetRealtime(bool ignoreTimeScale) {
  if (TweenRec* r = P().Get(key_)) {
    r->realtime = ignoreTimeScale;
    if (TweenExtra* extra = ExtraOf(*r))
      for (auto& s : extra->steps)
        if (TweenRec* t = P().Get(s.tween)) t->realtime = ignoreTimeScale;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
  if (TweenRec* r = P().Get(key_)) {
    r->loops = loops == 0 ? 1 : loops;
    r->yoyo = yoyo;
  }
  return *this;
}

// A finished tween keeps no callback: it would only hold its captures.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenRec* r = P().Get(key_); r && !r->finished()) More(*r).onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (TweenRec* r = P().Get(key_); r && !r->finished()) More(*r).onUpdate = std::move(fn);
  return *this;
}

namespace {
void TakeStep(uint64_t sequenceKey, TweenRec& sequence, TweenRec& step) {
  step.inSequence = true;
  Cold(step).sequence = sequenceKey;
  if (!sequence.ownerFromStep || !step.hasTarget) return;
  sequence.ownerFromStep = false;
  const TweenCold& c = Cold(step);
  if (c.target) Own(sequenceKey, c.target);
  else if (c.component) Own(sequenceKey, c.component);
}
}  // namespace

TweenHandle& TweenHandle::Append(TweenHandle tween) {
  TweenRec* d = P().Get(key_);
  TweenRec* t = P().Get(tween.key_);
  if (!d || !t || d->kind != TweenKind::Sequence) return *this;
  TakeStep(key_, *d, *t);
  TweenExtra& more = More(*d);
  more.lastStepStart = d->duration;
  more.steps.push_back({d->duration, tween.key_, nullptr});
  d->duration += static_cast<float>(t->delay + t->total());
  return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
  TweenRec* d = P().Get(key_);
  TweenRec* t = P().Get(tween.key_);
  if (!d || !t || d->kind != TweenKind::Sequence) return *this;
  TakeStep(key_, *d, *t);
  TweenExtra& more = More(*d);
  more.steps.push_back({more.lastStepStart, tween.key_, nullptr});
  d->duration = std::max(d->duration, static_cast<float>(more.lastStepStart + t->delay + t->total()));
  return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
  if (TweenRec* d = P().Get(key_)) {
    More(*d).lastStepStart = d->duration;
    d->duration += std::max(0.0f, seconds);
  }
  return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
  if (TweenRec* d = P().Get(key_); d && !d->finished()) More(*d).steps.push_back({d->duration, 0, std::move(fn)});
  return *this;
}

void TweenHandle::Kill(bool complete) {
  TweenRec* d = P().Get(key_);
  if (!d || d->finished()) return;
  if (complete) {
    SetTime(*d, d->loops < 0 ? d->duration : d->total());
    // Its callbacks may have ended every tween and started others in its
    // place: the key, not the record, says whether it is still there.
    if (!(d = P().Get(key_))) return;
    Complete(*d);
    if (!(d = P().Get(key_))) return;
  }
  d->killed = true;
}

bool TweenHandle::IsActive() const { return tween_pool::Live(key_); }

float TweenHandle::duration() const {
  const TweenRec* d = P().Get(key_);
  return d ? d->duration : 0;
}

}  // namespace engine
