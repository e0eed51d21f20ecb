// Tweens: move, scale, rotate, fade or drive a value towards a target over a
// duration with an easing curve, in game time or real time. A tween whose
// target is destroyed ends quietly. Ids let code stop a tween, and a new
// tween of the same kind with the same id replaces the old one.
//
//   Tween::Scale(obj, Vec3(1.05f, 1.05f, 1), 0.1f).SetEase(Ease::OutQuint).SetId("Machine12");
//   Tween::DelayedCall(0.2f, [] { ... });   // real time unless told otherwise
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Object;
class Behaviour;

enum class TweenKind { Move, MoveLocal, Scale, Rotate, Fade, Value, Delay, Sequence };

struct TweenData;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenData> d) : d_(d) {}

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
  std::shared_ptr<TweenData> data() const { return d_.lock(); }

 private:
  std::weak_ptr<TweenData> d_;
};

class Tween {
 public:
  static TweenHandle Move(Object* target, Vec3 worldTo, float duration);
  static TweenHandle MoveLocal(Object* target, Vec3 localTo, float duration);
  static TweenHandle Scale(Object* target, Vec3 to, float duration);
  static TweenHandle Scale(Object* target, float to, float duration) { return Scale(target, Vec3(to, to, to), duration); }
  // Local Euler angles, each axis by its shortest way.
  static TweenHandle Rotate(Object* target, Vec3 eulerTo, float duration);
  // The alpha of the first component on the object that has one.
  static TweenHandle Fade(Object* target, float alphaTo, float duration);
  static TweenHandle Fade(Behaviour* target, float alphaTo, float duration);
  // Drives a value; with an owner, it ends quietly when the owner is destroyed.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                           Object* owner = nullptr);
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);
  static TweenHandle Sequence();

  static int Kill(const std::string& id, bool complete = false);
  static int Kill(Object* target, bool complete = false);
  static void KillAll();
  static bool IsTweening(const std::string& id);
  static size_t Count();

  // Advances every tween; called once per frame by the loop.
  static void Tick();
};

}  // namespace engine
