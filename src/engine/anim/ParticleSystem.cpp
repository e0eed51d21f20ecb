/*
 * Keeps a play clock and draws from it. The control calls set two flags and a time, on this system
 * alone or on its subtree through ForAll; Tick moves the time on while the system plays unpaused.
 * Draw works out each dot from that time, so no particle is stored between frames.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(ParticleSystem);

template <class Fn>
void ParticleSystem::ForAll(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

// Sets the state directly instead of calling Play, so no call is recorded and the children are
// left alone.
void ParticleSystem::OnEnable() {
  if (playOnAwake && !playing_) {
    playing_ = true;
    time_ = 0;
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForAll(withChildren, [](ParticleSystem& p) {
    p.calls_.push_back("Play");
    // A paused system goes on from where it stood; one that is already playing starts over.
    if (!p.paused_) p.time_ = 0;
    p.playing_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForAll(withChildren, [](ParticleSystem& p) {
    p.calls_.push_back("Stop");
    p.playing_ = false;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForAll(withChildren, [](ParticleSystem& p) {
    p.calls_.push_back("Pause");
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForAll(withChildren, [](ParticleSystem& p) {
    p.calls_.push_back("Clear");
    p.time_ = 0;
  });
}

void ParticleSystem::Tick(double scaledDelta, double unscaledDelta) {
  if (!playing_ || paused_ || !isActiveAndEnabled()) return;
  time_ += static_cast<float>(useUnscaledTime ? unscaledDelta : scaledDelta);
  // When looping, the time grows without wrapping here; Draw wraps it.
  if (loop || time_ < duration) return;
  time_ = duration;
  playing_ = false;
}

void ParticleSystem::Draw(DrawContext& ctx) const {
  if (!playing_ || duration <= 0) return;
  const Object* o = gameObject();
  Vec2 spread = size;
  if (o->GetComponent<RectTransform>()) spread = RectTransform::RectOf(o).size();
  // A burst takes a quarter of the duration, at most half a second, and repeats.
  const float burst = std::min(0.5f, duration / 4);
  // Duration 1 gives a burst of 0.25 s, so time 0.6 gives t = 0.1 / 0.25 = 0.4. The floor of 1e-3
  // keeps the divisor off zero.
  const float t = std::fmod(time_, std::max(burst, 1e-3f)) / std::max(burst, 1e-3f);
  const float dot = std::min(spread.x, spread.y) * 0.12f * (1 - 0.5f * t);
  Color c = startColor;
  c.a *= 1 - 0.75f * t;
  for (int i = 0; i < count; ++i) {
    // Odd dots sit half a step further round: with 10 dots, dot 1 is at 1.5 * 36 = 54 degrees.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f * (i % 2)) / static_cast<float>(std::max(count, 1));
    const float reach = 0.5f * t * (i % 2 ? 0.7f : 1.0f);
    const Vec2 at{std::cos(angle) * spread.x * reach, std::sin(angle) * spread.y * reach};
    const FrameBox box = ctx.Place(o, at, {dot, dot});
    ctx.AddRect(box, c, true, box.w / 2);
  }
}

}  // namespace engine
