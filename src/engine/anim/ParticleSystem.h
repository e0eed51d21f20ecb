// A stand-in particle effect: plays for its duration (or round and round when
// looping) in game time unless told to use real time, drawn as a short burst
// of dots that spread and fade. Play and Stop reach the particle systems
// below it too. Calls are recorded for tests.
#pragma once
#include "engine/anim/Ticking.h"
#include "engine/view/Drawable.h"

namespace engine {

class ParticleSystem : public Drawable, public Ticking {
 public:
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  Color startColor{1, 0.85f, 0.3f, 1};
  Vec2 size{1.5f, 1.5f};  // how far the burst spreads, world units
  int count = 10;
  TV_BEHAVIOUR(ParticleSystem, Drawable, duration, loop, playOnAwake, useUnscaledTime, startColor, size, count)

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  float time() const { return time_; }

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void OnEnable() override;
  void Tick(double scaledDelta, double unscaledDelta) override;
  TickPhase tickPhase() const override { return TickPhase::Particles; }
  void Draw(DrawContext& ctx) const override;

 private:
  template <class Fn>
  void ForAll(bool withChildren, Fn fn);
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace engine
