/*
 * Runs a clock over a clip's length and draws it as a labelled screen with a progress bar. Play,
 * Pause and Stop set the flags and the time; Tick advances the clock in real time and reports each
 * end it reaches to the listeners.
 */
#include "engine/anim/VideoPlayer.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(VideoPlayer);

void VideoPlayer::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void VideoPlayer::Play() {
  calls_.push_back("Play(" + (clip.empty() ? url : clip) + ")");
  if (!paused_) time_ = 0;
  // Resuming keeps the time and does not fire started again.
  const bool resumed = paused_;
  playing_ = true;
  paused_ = false;
  if (!resumed) started.Invoke(this);
}

void VideoPlayer::Pause() {
  calls_.push_back("Pause");
  if (playing_) paused_ = true;
}

void VideoPlayer::Stop() {
  calls_.push_back("Stop");
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void VideoPlayer::Tick(double, double unscaledDelta) {
  if (!playing_ || paused_ || !isActiveAndEnabled()) return;
  time_ += unscaledDelta;
  if (time_ < length - 1e-6) return;
  if (isLooping) {
    // Carries the overshoot into the next round: length 5 at 5.3 goes on from 0.3. A step over
    // several rounds still reports one end.
    time_ = length > 0 ? std::max(0.0, std::fmod(time_ + 1e-6, static_cast<double>(length)) - 1e-6) : 0;
  } else {
    time_ = length;
    playing_ = false;
  }
  // Comes last, so a listener that calls Play here is not overruled by the changes above.
  loopPointReached.Invoke(this);
}

void VideoPlayer::Draw(DrawContext& ctx) const {
  const Object* o = gameObject();
  const UIRect r = RectTransform::RectOr(o, size);
  const Vec2 center = r.center(), box = r.size();
  ctx.AddSprite(ctx.Place(o, center, box), "", {0.08f, 0.08f, 0.1f, 1}, "\xE2\x96\xB6 " + (clip.empty() ? url : clip));
  const float progress = length > 0 ? static_cast<float>(time_ / length) : 0;
  const Vec2 barSize{box.x * 0.9f * progress, box.y * 0.04f};
  // Place takes a centre, so half the bar's width is added to keep its left edge fixed as it
  // grows.
  const Vec2 barCenter{center.x - box.x * 0.45f + barSize.x / 2, center.y - box.y * 0.42f};
  if (progress > 0) ctx.AddRect(ctx.Place(o, barCenter, barSize), {0.9f, 0.3f, 0.3f, 1});
}

}  // namespace engine
