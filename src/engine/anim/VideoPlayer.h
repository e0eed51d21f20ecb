// A stand-in video player: a named clip that plays for its length in real
// time (or round and round when looping), telling its listeners each time it
// reaches the end. Drawn as a dark screen with the clip's name and a progress
// bar. Calls are recorded for tests.
#pragma once
#include "engine/Event.h"
#include "engine/anim/Ticking.h"
#include "engine/view/Drawable.h"

namespace engine {

class VideoPlayer : public Drawable, public Ticking {
 public:
  std::string clip;
  std::string url;
  float length = 5;  // seconds
  bool isLooping = false;
  bool playOnAwake = false;
  Vec2 size{3.2f, 1.8f};  // world units; on a canvas the rectangle is used
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*> started;
  TV_BEHAVIOUR(VideoPlayer, Drawable, clip, url, length, isLooping, playOnAwake, size, loopPointReached, started)

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void OnEnable() override;
  void Tick(double scaledDelta, double unscaledDelta) override;
  TickPhase tickPhase() const override { return TickPhase::Video; }
  void Draw(DrawContext& ctx) const override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace engine
