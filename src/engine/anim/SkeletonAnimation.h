// Stand-ins for a skeletal-animation runtime. Animations are names with
// durations from data and skins are names ("1", "2", "3"); nothing is
// deformed: a skeleton draws as a placeholder labelled with what it plays and
// its skin, mirrored by a negative x scale and tinted by its colour.
//
// SkeletonAnimation runs its animation state in game time (frozen at time
// scale 0) unless told to use real time. Tracks play one entry each, with
// entries queued behind it; an entry's track time runs times the state's and
// its own time scale. Events, for the state and for each entry: start (the
// entry becomes current), complete (it reaches its end; each round when
// looping), end (it is replaced or cleared), interrupt (it is replaced).
// Calls are recorded for tests ("SetAnimation(0,idle,true)",
// "AddAnimation(0,lv2,false,0.5)", "SetSkin(2)").
//
// SkeletonGraphic is the same on a canvas (it fills its rectangle);
// SkeletonAnimator shows a skin while an Animator on its object picks the
// animation.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/anim/Ticking.h"
#include "engine/view/Drawable.h"

namespace engine {

struct SkeletonAnimationData {
  std::string name;
  float duration = 1;
  TV_FIELDS(SkeletonAnimationData, name, duration)
};

class TrackEntry {
 public:
  const std::string& animationName() const { return name_; }
  int trackIndex() const { return track_; }
  float animationEnd() const { return duration_; }  // the animation's duration
  bool loop = false;
  float trackTime = 0;
  float timeScale = 1;
  // Before it is current: seconds after the previous entry started. Once
  // current: seconds still to wait before its time runs.
  float delay = 0;
  // Where in the animation it is: the track time, wrapped when looping.
  float animationTime() const;
  // The track time at which it next completes.
  float trackComplete() const;
  bool isComplete() const { return completed_; }

  Event<TrackEntry&> onStart, onComplete, onEnd, onInterrupt;

 private:
  friend class AnimationState;
  std::string name_;
  int track_ = 0;
  float duration_ = 0;
  bool completed_ = false;
  std::shared_ptr<TrackEntry> next_;
};

class SkeletonAnimation;

class AnimationState {
 public:
  float timeScale = 1;
  Event<TrackEntry&> onStart, onComplete, onEnd, onInterrupt;

  // Replaces what the track plays; the new entry starts now at track time 0.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues behind the track's last entry: delay > 0 is seconds after that
  // entry starts, delay <= 0 is that much before (after) it completes. On an
  // empty track it starts now, its time held for delay seconds.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  void Update(float delta);

 private:
  friend class SkeletonAnimation;
  std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
  void Begin(int track, std::shared_ptr<TrackEntry> entry);
  void Finish(TrackEntry& entry, bool interrupted);
  SkeletonAnimation* owner_ = nullptr;
  std::map<int, std::shared_ptr<TrackEntry>> tracks_;
};

class SkeletonRenderer;

class Skeleton {
 public:
  float scaleX = 1;
  float scaleY = 1;
  Color color;
  // Unknown names (when the data lists its skins) are refused with a log line.
  void SetSkin(const std::string& name);
  const std::string& skinName() const { return skin_; }
  void SetToSetupPose() {}
  bool flipX() const { return scaleX < 0; }

 private:
  friend class SkeletonRenderer;
  SkeletonRenderer* owner_ = nullptr;
  std::string skin_;
};

// What the two skeleton components share: skins, tint, mirroring, placeholder.
class SkeletonRenderer : public Drawable {
 public:
  std::string skeletonName;        // the placeholder's sprite; empty: the object's name
  std::vector<std::string> skins;  // empty: any name is a skin
  std::string initialSkinName = "default";
  bool flipX = false;
  Color color;
  Vec2 size{2, 2};       // world units; on a canvas the rectangle is used
  std::string material;  // the look it is drawn with, by name, as a graphic's
  TV_BEHAVIOUR(SkeletonRenderer, Drawable, skeletonName, skins, initialSkinName, flipX, color, size, material)

  SkeletonRenderer();
  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  void SetSkin(const std::string& name) { skeleton_.SetSkin(name); }

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  void Record(std::string call) { calls_.push_back(std::move(call)); }

  std::optional<float> GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  void Awake() override;
  void Draw(DrawContext& ctx) const override;

 protected:
  // What the placeholder's label says is playing.
  virtual std::string Playing() const = 0;

 private:
  Skeleton skeleton_;
  std::vector<std::string> calls_;
};

class SkeletonAnimation : public SkeletonRenderer, public Ticking {
 public:
  std::vector<SkeletonAnimationData> animations;
  std::string animationName;  // played on track 0 when it wakes; empty: nothing
  bool loop = true;
  float timeScale = 1;
  bool unscaledTime = false;
  TV_BEHAVIOUR(SkeletonAnimation, SkeletonRenderer, animations, animationName, loop, timeScale, unscaledTime)

  SkeletonAnimation();
  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }
  bool HasAnimation(const std::string& name) const;
  float Duration(const std::string& name) const;

  void Awake() override;
  void Tick(double scaledDelta, double unscaledDelta) override;
  TickPhase tickPhase() const override { return TickPhase::Skeletons; }

 protected:
  std::string Playing() const override;

 private:
  AnimationState state_;
};

class SkeletonGraphic : public SkeletonAnimation {
 public:
  TV_BEHAVIOUR(SkeletonGraphic, SkeletonAnimation)
};

class SkeletonAnimator : public SkeletonRenderer {
 public:
  TV_BEHAVIOUR(SkeletonAnimator, SkeletonRenderer)

 protected:
  std::string Playing() const override;
};

}  // namespace engine
