// A stand-in for an animation state machine: named states with durations
// from data, one current state whose time runs in game time (scaled, frozen
// at time scale 0) or real time, times its speed. A state that does not loop
// holds at its end, or goes on to its "next" state. Triggers name the state
// they go to. Every call is recorded for tests ("Play(Appear)",
// "Play(scroll,0,0.5)", "SetTrigger(Close)", "SetBool(open,true)").
//
//   {"type": "Animator", "states": [{"name": "Idle", "duration": 1, "loop": true},
//                                   {"name": "Appear", "duration": 0.3, "next": "Idle"},
//                                   {"name": "Disappear", "duration": 0.2}],
//    "triggers": [{"name": "Close", "state": "Disappear"}]}
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/FieldKinds.h"
#include "engine/anim/Ticking.h"

namespace engine {

struct AnimatorStateData {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::string next;  // where a state that does not loop goes at its end
  float speed = 1;
  TV_FIELDS(AnimatorStateData, name, duration, loop, next, speed)
};

// Where a state carries its object: anchored positions (a plain object's
// local x and y) and uniform scales, each list spread evenly over the state's
// time. An empty list moves nothing.
struct AnimatorPose {
  std::string state;
  std::vector<Vec2> path;
  std::vector<float> scales;
  TV_FIELDS(AnimatorPose, state, path, scales)
};

struct AnimatorTrigger {
  std::string name;
  std::string state;
  TV_FIELDS(AnimatorTrigger, name, state)
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour, public Ticking {
 public:
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTrigger> triggers;
  std::vector<AnimatorPose> poses;
  std::string defaultState;  // empty: the first state
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // A state has ended (a state that does not loop reached its end).
  Event<const std::string&> onStateEnd;
  TV_BEHAVIOUR(Animator, Behaviour, states, triggers, poses, defaultState, speed, updateMode, onStateEnd)

  // Starts a state from its beginning (also the one that is playing).
  void Play(const std::string& state);
  // Starts a state at a point of it (0..1); layers are one and the same.
  void Play(const std::string& state, int layer, float normalizedTime);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }
  // Time in the state over its duration: past 1 once it has run through
  // (a looping state counts its rounds).
  float normalizedTime() const;
  float stateTime() const { return time_; }
  float currentStateLength() const;
  // A state that does not loop and has reached its end.
  bool isFinished() const;

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void Awake() override;
  void Tick(double scaledDelta, double unscaledDelta) override;
  TickPhase tickPhase() const override { return TickPhase::Animators; }

 private:
  const AnimatorStateData* Find(const std::string& name) const;
  bool Enter(const std::string& name, float normalizedTime);
  void EnterDefault();
  // Places the object where the current state's path and scales say for its time.
  void Pose(const AnimatorStateData& s) const;

  std::string current_;
  float time_ = 0;
  bool ended_ = false;
  std::map<std::string, float> params_;
  std::vector<std::string> calls_;
  std::set<std::string> warned_;
};

}  // namespace engine

TV_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");
