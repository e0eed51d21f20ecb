/*
 * Plays named animations on numbered tracks and draws a placeholder that shows the result.
 * SkeletonAnimation feeds its frame time to AnimationState::Update, which advances the entry on
 * each track, fires its events and hands over to the entry queued behind it. The renderer then
 * asks Playing for a name, read from track 0 or from an Animator, and uses it to pick a sprite or
 * a label. The state and the skeleton reach their component through owner_, set in the
 * constructors.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(SkeletonAnimation);
TV_REGISTER_BEHAVIOUR(SkeletonGraphic);
TV_REGISTER_BEHAVIOUR(SkeletonAnimator);

namespace {
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
std::string Where(const Behaviour* b) {
  return b && b->gameObject() ? "\"" + b->gameObject()->Path() + "\"" : std::string("a skeleton");
}
}  // namespace

// ---- track entries and the animation state ----

float TrackEntry::animationTime() const {
  // With duration 2 and track time 5, a looping entry is at 1 and any other at 2.
  if (duration_ <= 0) return 0;
  return loop ? std::fmod(trackTime, duration_) : std::min(trackTime, duration_);
}

float TrackEntry::trackComplete() const {
  if (!loop || duration_ <= 0) return std::max(duration_, 0.0f);
  // Gives the end of the round in progress: duration 2 at track time 5 gives 2 * (2 + 1) = 6.
  // Exactly on a boundary it is the next one, so 4 also gives 6.
  return duration_ * (std::floor(trackTime / duration_) + 1);
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->name_ = name;
  e->track_ = track;
  e->loop = loop;
  if (owner_) {
    // An unknown name still gets an entry. Its duration is 0, so Update completes it without any
    // time having to pass.
    if (!owner_->HasAnimation(name))
      Log::Error("Skeleton on " + Where(owner_) + " has no animation \"" + name + "\": it plays as an empty one");
    e->duration_ = owner_->Duration(name);
  }
  return e;
}

// Order that listeners can rely on: interrupt before end, and for each event the entry's own
// listeners before the state's.
void AnimationState::Finish(TrackEntry& entry, bool interrupted) {
  if (interrupted) {
    entry.onInterrupt.Invoke(entry);
    onInterrupt.Invoke(entry);
  }
  entry.onEnd.Invoke(entry);
  onEnd.Invoke(entry);
}

void AnimationState::Begin(int track, std::shared_ptr<TrackEntry> entry) {
  // The entry goes on the track before its start events, so a listener that calls GetCurrent finds
  // it there.
  tracks_[track] = entry;
  entry->onStart.Invoke(*entry);
  onStart.Invoke(*entry);
}

// The track owns the entry; the pointer returned is good only while the entry is playing or
// queued. Anything queued behind the replaced entry goes with it, without events.
TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (owner_)
    owner_->Record("SetAnimation(" + std::to_string(track) + "," + name + "," + (loop ? "true" : "false") + ")");
  auto entry = Make(track, name, loop);
  auto it = tracks_.find(track);
  if (it != tracks_.end() && it->second) {
    // This copy keeps the entry alive while its listeners run, after the track has let go of it.
    std::shared_ptr<TrackEntry> old = it->second;
    tracks_.erase(it);
    Finish(*old, true);
  }
  Begin(track, entry);
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (owner_)
    owner_->Record("AddAnimation(" + std::to_string(track) + "," + name + "," + (loop ? "true" : "false") + "," +
                   Number(delay) + ")");
  auto entry = Make(track, name, loop);
  auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second) {
    entry->delay = std::max(0.0f, delay);
    Begin(track, entry);
    return entry.get();
  }
  TrackEntry* last = it->second.get();
  while (last->next_) last = last->next_.get();
  // The delay is stored as a time on the last entry's clock. Behind a new entry of duration 2, a
  // delay of -0.5 becomes 1.5 and 0 becomes 2; behind a looping one it counts from the end of its
  // present round.
  entry->delay = delay <= 0 ? std::max(0.0f, last->trackComplete() + delay) : delay;
  last->next_ = entry;
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.get();
}

void AnimationState::ClearTrack(int track) {
  if (owner_) owner_->Record("ClearTrack(" + std::to_string(track) + ")");
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  std::shared_ptr<TrackEntry> old = it->second;
  tracks_.erase(it);
  // A cleared entry ends without an interrupt event.
  if (old) Finish(*old, false);
}

void AnimationState::ClearTracks() {
  // The ids are copied first because ClearTrack erases from the map being walked.
  std::vector<int> ids;
  for (auto& [id, e] : tracks_) ids.push_back(id);
  for (int id : ids) ClearTrack(id);
}

void AnimationState::Update(float delta) {
  // Listeners may add, replace or clear tracks during the walk, so it runs over copied ids and
  // looks each one up again.
  std::vector<int> ids;
  for (auto& [id, e] : tracks_) ids.push_back(id);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || !it->second) continue;
    std::shared_ptr<TrackEntry> e = it->second;
    float d = delta * timeScale * e->timeScale;
    // The wait uses up the step first: a delay of 0.3 and a step of 0.5 leave 0.2 for the track
    // time.
    if (e->delay > 0) {
      const float wait = std::min(e->delay, d);
      e->delay -= wait;
      d -= wait;
    }
    const float before = e->trackTime;
    e->trackTime += d;
    // Completions first, then the hand-over to a queued entry.
    int rounds = 0;
    if (e->duration_ <= 0) {
      // An entry of no length completes once, or at each update when looping.
      rounds = (!e->completed_ || e->loop) ? 1 : 0;
    } else if (e->loop) {
      // Counts the round ends passed in this step: duration 0.5 going from 0.4 to 1.6 gives 3 - 0
      // = 3. The small tolerance counts an end missed by rounding, and being on both sides it does
      // not count that end twice.
      rounds =
          static_cast<int>(std::floor(e->trackTime / e->duration_ + 1e-5f) - std::floor(before / e->duration_ + 1e-5f));
    } else if (!e->completed_ && e->trackTime >= e->duration_ - 1e-5f) {
      rounds = 1;
    }
    // At most 100 completions are reported for one update, which bounds the work when a step is
    // huge beside the duration.
    for (int i = 0; i < std::min(rounds, 100); ++i) {
      e->completed_ = true;
      e->onComplete.Invoke(*e);
      onComplete.Invoke(*e);
      if (GetCurrent(id) != e.get()) break;  // a listener moved on
    }
    // If a listener changed the track, the old entry's queue no longer applies.
    if (GetCurrent(id) != e.get()) continue;
    std::shared_ptr<TrackEntry> next = e->next_;
    if (next && e->trackTime >= next->delay - 1e-5f) {
      // Time past the hand-over is not lost: a hand-over at 1.5 reached at 1.6 starts the next
      // entry at 0.1.
      const float carry = std::max(0.0f, e->trackTime - next->delay);
      tracks_.erase(id);
      e->next_.reset();
      Finish(*e, true);
      // Until now the delay was the hand-over time; left in place, it would be taken as a wait by
      // the next update.
      next->delay = 0;
      next->trackTime = carry;
      Begin(id, next);
    }
  }
}

// ---- skeleton ----

void Skeleton::SetSkin(const std::string& name) {
  if (owner_) {
    owner_->Record("SetSkin(" + name + ")");
    // The call is recorded even if the name is refused; the former skin then stays.
    if (!owner_->skins.empty() && std::find(owner_->skins.begin(), owner_->skins.end(), name) == owner_->skins.end()) {
      Log::Error("Skeleton on " + Where(owner_) + " has no skin \"" + name + "\"");
      return;
    }
  }
  skin_ = name;
}

SkeletonRenderer::SkeletonRenderer() { skeleton_.owner_ = this; }

void SkeletonRenderer::Awake() {
  // A skin chosen before waking is kept.
  if (skeleton_.skin_.empty()) skeleton_.skin_ = initialSkinName;
  if (flipX) skeleton_.scaleX = -std::fabs(skeleton_.scaleX);
}

void SkeletonRenderer::Draw(DrawContext& ctx) const {
  const Object* o = gameObject();
  const UIRect r = RectTransform::RectOr(o, size);
  const Vec2 center = r.center(), box = r.size();
  FrameBox f = ctx.Place(o, center, {box.x * std::fabs(skeleton_.scaleX), box.y * std::fabs(skeleton_.scaleY)});
  // The box is placed with absolute scales, and mirroring toggles the flip it already has, so two
  // mirrorings cancel out.
  if (skeleton_.scaleX < 0) f.flipX = !f.flipX;
  const Color tint{color.r * skeleton_.color.r, color.g * skeleton_.color.g, color.b * skeleton_.color.b,
                   color.a * skeleton_.color.a};
  const std::string sprite = skeletonName.empty() ? o->name() : skeletonName;
  const std::string playing = Playing();
  // Art for the stage it plays ("Toaster_lv2") stands for the deformed skeleton.
  if (!playing.empty()) {
    const std::string stage = sprite + "_" + playing;
    if (SpritePixelSize(stage)) {
      if (DrawSprite* d = ctx.AddSprite(f, stage, tint)) d->showName = false;
      return;
    }
  }
  std::string label = playing;
  if (!skeleton_.skin_.empty() && skeleton_.skin_ != "default") label += " [" + skeleton_.skin_ + "]";
  if (label.empty()) label = sprite;
  ctx.AddSprite(f, sprite, tint, label);
}

// ---- skeleton animation ----

SkeletonAnimation::SkeletonAnimation() { state_.owner_ = this; }

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return true;
  return false;
}

float SkeletonAnimation::Duration(const std::string& name) const {
  // The first entry with the name counts, and a negative duration is taken as 0.
  for (const auto& a : animations)
    if (a.name == name) return std::max(0.0f, a.duration);
  return 0;
}

void SkeletonAnimation::Awake() {
  SkeletonRenderer::Awake();
  // An animation set before waking is kept. Make and Begin are used directly so that the default
  // one fires its start events but is not recorded as a call.
  if (!animationName.empty() && !state_.GetCurrent(0)) {
    auto entry = state_.Make(0, animationName, loop);
    state_.Begin(0, entry);
  }
}

void SkeletonAnimation::Tick(double scaledDelta, double unscaledDelta) {
  if (!isActiveAndEnabled() || gameObject()->destroyed()) return;
  state_.Update(static_cast<float>((unscaledTime ? unscaledDelta : scaledDelta) * timeScale));
}

std::string SkeletonAnimation::Playing() const {
  const TrackEntry* e = state_.GetCurrent(0);
  return e ? e->animationName() : std::string();
}

std::string SkeletonAnimator::Playing() const {
  const auto* a = gameObject()->GetComponent<Animator>();
  return a ? a->currentState() : std::string();
}

}  // namespace engine
