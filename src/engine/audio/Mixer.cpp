/*
 * Keeps a list of voices, each a shared clip with its own read position, and sums them into the
 * caller's buffer. Control calls edit the list and Mix advances it, all under mutex_. A voice
 * leaves the list when it is stopped, replaced or run out, so being in the list means not having
 * ended.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

void Mixer::Start(int id, std::shared_ptr<const AudioSamples> clip, bool loop, float volume) {
  std::lock_guard lock(mutex_);
  // The old voice goes before the clip is checked, so starting an id with a null clip just ends
  // it.
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  if (!clip) return;
  // Whole frames only, so that wrapping a loop keeps the channels in step.
  size_t length = clip->size() - clip->size() % channels_;
  // With two channels, 7 samples give a length of 6, and a single sample gives 0 and starts
  // nothing.
  if (length == 0) return;
  voices_.push_back(Voice{id, std::move(clip), length, 0, loop, false, std::clamp(volume, 0.0f, 1.0f)});
}

void Mixer::Stop(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::Pause(int id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::SetVolume(int id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsPlaying(int id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->paused;
}

void Mixer::Mix(float* out, int frames) {
  const size_t count = static_cast<size_t>(frames) * channels_;
  std::fill(out, out + count, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const float* samples = v.clip->data();
    size_t written = 0;
    // A short loop may wrap several times in one buffer: 300 samples into 1024 go in as 300, 300,
    // 300 and 124, leaving the position at 124.
    while (written < count && v.position < v.length) {
      size_t n = std::min(count - written, v.length - v.position);
      for (size_t i = 0; i < n; ++i) out[written + i] += samples[v.position + i] * v.volume;
      written += n;
      v.position += n;
      if (v.position >= v.length && v.loop) v.position = 0;
    }
  }
  // A loop's position was already set back to 0, so only finished one-shots go.
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.length; });
  // Clipped after the whole sum: 0.8 + 0.8 - 0.7 gives 0.9, where clipping on the way would give
  // 0.3.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// The caller must hold mutex_; the pointer is good only until voices_ changes.
Mixer::Voice* Mixer::Find(int id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(int id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

}  // namespace engine
