/*
 * Plays named states on one object by time. Play and SetTrigger go through Enter, which sets the
 * current state and its clock; Tick advances that clock, Pose turns it into position and scale,
 * and a state that does not loop reports its end and may lead into its next one. Calls that play
 * or set something are also logged as text in calls_, whether or not they take effect. Parameters
 * are stored for reading back and do not choose states here.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Animator);

namespace {
// %g keeps the logged text short: 0.5 gives "0.5" where std::to_string would give "0.500000".
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

const AnimatorStateData* Animator::Find(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// An unknown name returns false and leaves the current state playing; warned_ limits the warning
// to one per name.
bool Animator::Enter(const std::string& name, float normalizedTime) {
  const AnimatorStateData* s = Find(name);
  if (!s) {
    if (warned_.insert(name).second)
      Log::Warning("Animator on \"" + (gameObject() ? gameObject()->Path() : std::string("?")) + "\" has no state \"" +
                   name + "\"");
    return false;
  }
  current_ = name;
  time_ = std::max(0.0f, normalizedTime) * s->duration;
  ended_ = false;
  Pose(*s);
  return true;
}

namespace {
// The value at t (0..1) of keys spread evenly over it.
template <class T>
T Sample(const std::vector<T>& keys, float t) {
  // Keys must not be empty. A single key returns here because size() - 2 below would wrap round.
  if (keys.size() == 1) return keys.front();
  const float at = mathf::Clamp01(t) * static_cast<float>(keys.size() - 1);
  // Three keys at t = 0.75 give at = 1.5, so i = 1 and f = 0.5. At t = 1 the min holds i at 1 with
  // f = 1, which lands on the last key without reading past it.
  const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
  const float f = at - static_cast<float>(i);
  return keys[i] + (keys[i + 1] - keys[i]) * f;
}
}  // namespace

void Animator::Pose(const AnimatorStateData& s) const {
  Object* o = gameObject();
  if (!o || poses.empty()) return;
  const AnimatorPose* pose = nullptr;
  // With several poses for one state, the last one wins.
  for (const auto& p : poses)
    if (p.state == s.name) pose = &p;
  if (!pose) return;
  // A loop wraps: time 5 in a 2 second state gives t = 0.5. Without a loop t may pass 1, and
  // Sample clamps it. A state of no length shows its last key.
  const float t = s.duration > 0 ? (s.loop ? std::fmod(time_, s.duration) : time_) / s.duration : 1;
  if (!pose->path.empty()) {
    const Vec2 p = Sample(pose->path, t);
    if (auto* rect = o->GetKind<RectTransform>()) rect->SetAnchoredPosition(p);
    else o->SetLocalPosition({p.x, p.y, o->localPosition().z});
  }
  if (!pose->scales.empty()) {
    const float k = Sample(pose->scales, t);
    o->SetLocalScale({k, k, o->localScale().z});
  }
}

void Animator::Awake() { EnterDefault(); }

void Animator::EnterDefault() {
  // Does nothing once a state has been entered, so Tick can call it every frame.
  if (!current_.empty() || states.empty()) return;
  Enter(defaultState.empty() ? states.front().name : defaultState, 0);
}

void Animator::Play(const std::string& state) {
  calls_.push_back("Play(" + state + ")");
  Enter(state, 0);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  // The layer is only logged; it has no effect on playback.
  calls_.push_back("Play(" + state + "," + std::to_string(layer) + "," + Number(normalizedTime) + ")");
  Enter(state, normalizedTime);
}

void Animator::SetTrigger(const std::string& name) {
  calls_.push_back("SetTrigger(" + name + ")");
  // The trigger table goes first; a state of the same name is the fallback.
  for (const auto& t : triggers)
    if (t.name == name) {
      Enter(t.state, 0);
      return;
    }
  if (Find(name)) {
    Enter(name, 0);
    return;
  }
  // The prefix keeps this warning apart from Enter's for a state of the same name.
  if (warned_.insert("trigger " + name).second)
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->Path() : std::string("?")) + "\" has no trigger \"" +
                 name + "\"");
}

// SetTrigger acts at once, so no pending trigger needs clearing.
void Animator::ResetTrigger(const std::string& name) { calls_.push_back("ResetTrigger(" + name + ")"); }

void Animator::SetBool(const std::string& name, bool value) {
  calls_.push_back("SetBool(" + name + "," + (value ? "true" : "false") + ")");
  params_[name] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
  calls_.push_back("SetFloat(" + name + "," + Number(value) + ")");
  params_[name] = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  calls_.push_back("SetInteger(" + name + "," + std::to_string(value) + ")");
  params_[name] = static_cast<float>(value);
}

bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }

float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second;
}

int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }

float Animator::currentStateLength() const {
  const AnimatorStateData* s = Find(current_);
  return s ? s->duration : 0;
}

// Not wrapped for loops: time 5 in a 2 second state gives 2.5.
float Animator::normalizedTime() const {
  const AnimatorStateData* s = Find(current_);
  if (!s) return 0;
  if (s->duration <= 0) return 1;
  return time_ / s->duration;
}

bool Animator::isFinished() const {
  const AnimatorStateData* s = Find(current_);
  return s && !s->loop && time_ >= s->duration - 1e-5f;
}

void Animator::Tick(double scaledDelta, double unscaledDelta) {
  // An object on its way out plays no further: its listeners are done with it.
  if (!isActiveAndEnabled() || gameObject()->destroyed()) return;
  EnterDefault();  // states given by code after the animator woke
  const AnimatorStateData* s = Find(current_);
  if (!s) return;
  const double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
  const float step = static_cast<float>(dt * speed * s->speed);
  // A state posed at its end with speed 0, or held while the game is frozen,
  // has not played through: it ends once its time runs.
  if (step == 0) return;
  time_ += step;
  Pose(*s);
  if (s->loop || ended_ || time_ < s->duration - 1e-5f) return;
  // Held at the end; listeners hear of it once, then the next state starts.
  ended_ = true;
  // The tolerance above can end a state just short of its duration; this lifts normalizedTime to
  // 1.
  time_ = std::max(time_, s->duration);
  // Copied because a listener may call Play or change the states, which would leave s and current_
  // out of date.
  const std::string ended = current_;
  const std::string next = s->next;
  onStateEnd.Invoke(ended);
  // A listener's own Play wins: another state changes current_, and a replay of this one clears
  // ended_.
  if (!next.empty() && current_ == ended && ended_) Enter(next, 0);
}

}  // namespace engine
