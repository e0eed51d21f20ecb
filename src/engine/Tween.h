// Tweens: move, scale, rotate, fade or drive a value towards a target over a
// duration with an easing curve, in game time or real time. A tween belongs to
// its target object (a value tween or delayed call to the owner it is given,
// a sequence to its owner or else to the target of its first step) and ends
// quietly with it; its callbacks belong to the tween. Ids let code stop a
// tween wherever it runs, as a step of a sequence too, and a new tween of the
// same kind with the same id replaces the old one before the next tick (steps
// of one sequence share an id without replacing each other).
//
//   Tween::Scale(obj, Vec3(1.05f, 1.05f, 1), 0.1f).SetEase(Ease::OutQuint).SetId("Machine12");
//   Tween::DelayedCall(this, 0.2f, [this] { ... });   // real time unless told otherwise
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Behaviour;

enum class TweenKind : uint8_t { Move, MoveLocal, Scale, Rotate, Fade, Value, Delay, Sequence };

// A tween by its pool key: reads as inactive once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t key) : key_(key) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetId(const std::string& id);
  TweenHandle& SetRealtime(bool ignoreTimeScale = true);
  // loops < 0 repeats for ever; yoyo plays every second loop backwards.
  TweenHandle& SetLoops(int loops, bool yoyo = false);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);

  // Sequences: steps play one after another; Join plays with the last step.
  TweenHandle& Append(TweenHandle tween);
  TweenHandle& Join(TweenHandle tween);
  TweenHandle& AppendInterval(float seconds);
  TweenHandle& AppendCallback(std::function<void()> fn);

  // Stops the tween; with complete, it jumps to its end and reports completion.
  void Kill(bool complete = false);
  bool IsActive() const;
  float duration() const;
  uint64_t key() const { return key_; }

 private:
  uint64_t key_ = 0;
};

class Tween {
 public:
  static TweenHandle Move(Object* target, Vec3 worldTo, float duration);
  static TweenHandle MoveLocal(Object* target, Vec3 localTo, float duration);
  static TweenHandle Scale(Object* target, Vec3 to, float duration);
  static TweenHandle Scale(Object* target, float to, float duration) {
    return Scale(target, Vec3(to, to, to), duration);
  }
  // Local Euler angles, each axis by its shortest way.
  static TweenHandle Rotate(Object* target, Vec3 eulerTo, float duration);
  // The alpha of the first component on the object that has one.
  static TweenHandle Fade(Object* target, float alphaTo, float duration);
  static TweenHandle Fade(Behaviour* target, float alphaTo, float duration);
  // Drives a value for its owner. A null owner is for run-long code only.
  static TweenHandle Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter);
  template <std::derived_from<Behaviour> B>
  static TweenHandle Value(B* owner, float from, float to, float duration, std::function<void(float)> setter) {
    return ValueFor(owner, from, to, duration, std::move(setter));
  }
  static TweenHandle DelayedCall(Object* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
  template <std::derived_from<Behaviour> B>
  static TweenHandle DelayedCall(B* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale = true) {
    return DelayedCallFor(owner, seconds, std::move(fn), ignoreTimeScale);
  }
  static TweenHandle Sequence();
  static TweenHandle Sequence(Object* owner);

  static int Kill(const std::string& id, bool complete = false);
  static int Kill(Object* target, bool complete = false);
  static void KillAll();
  static bool IsTweening(const std::string& id);
  static size_t Count();

  // Advances every tween; called once per frame by the loop.
  static void Tick();

 private:
  static TweenHandle ValueFor(Behaviour* owner, float from, float to, float duration,
                              std::function<void(float)> setter);
  static TweenHandle DelayedCallFor(Behaviour* owner, float seconds, std::function<void()> fn, bool ignoreTimeScale);
};

}  // namespace engine
