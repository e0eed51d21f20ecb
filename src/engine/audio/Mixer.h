// Adds up the playing voices into one interleaved float buffer. The audio
// callback mixes while the game starts and stops voices, so every call takes
// the one lock.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Samples interleaved in the mixer's channel layout.
using AudioSamples = std::vector<float>;

class Mixer {
 public:
  explicit Mixer(int channels = 2) : channels_(channels) {}

  int channels() const { return channels_; }

  // Starts voice id on a clip; an id already playing is replaced.
  void Start(int id, std::shared_ptr<const AudioSamples> clip, bool loop, float volume);
  void Stop(int id);
  void StopAll();
  void Pause(int id, bool paused);
  void SetVolume(int id, float volume);
  // False once a voice has ended, been stopped, or while it is paused.
  bool IsPlaying(int id) const;

  // Writes frames sample frames to out, clipped to -1..1; voices that
  // run out end.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const AudioSamples> clip;
    size_t length = 0;    // in samples, whole frames of the clip
    size_t position = 0;  // in samples
    bool loop = false;
    bool paused = false;
    float volume = 1;
  };

  Voice* Find(int id);
  const Voice* Find(int id) const;

  int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace engine
