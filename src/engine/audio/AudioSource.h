// Sounds: an audio source plays a named clip ("<assets>/Audio/<clip>.wav")
// through the sound device when there is one and the file exists, otherwise
// silently; either way its time runs (in real time: sounds go on while the
// game is frozen) and every call is recorded, per source and in one history
// for the whole run. A clip with no file counts as one second long.
#pragma once
#include <string>
#include <vector>

#include "engine/FieldKinds.h"
#include "engine/Object.h"
#include "engine/anim/Ticking.h"

namespace engine {

class AudioDevice;

// The one sound device of the run; closed (silent) unless the window opened it.
class AudioOutput {
 public:
  static bool Open();
  static void Close();
  static AudioDevice* device();
  // Seconds, from the clip's file; 1 when there is none.
  static float ClipLength(const std::string& clip);
};

struct AudioCall {
  std::string source;  // the source's object path
  std::string call;    // "Play", "PlayOneShot", "Pause", "UnPause", "Stop"
  std::string clip;
  bool operator==(const AudioCall&) const = default;
};

class AudioSource : public Behaviour, public Ticking {
 public:
  std::string clip;
  bool loop = false;
  Fraction volume = 1;
  bool mute = false;
  bool playOnAwake = true;
  float pitch = 1;
  TV_BEHAVIOUR(AudioSource, Behaviour, clip, loop, volume, mute, playOnAwake, pitch)

  ~AudioSource() override;
  void Play();
  void PlayOneShot(const std::string& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  double time() const { return elapsed_; }

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  static const std::vector<AudioCall>& history();
  static void ClearHistory();

  // Plays on waking and on each return to the scene, when asked to.
  void OnEnable() override;
  void OnDisable() override;
  void Tick(double scaledDelta, double unscaledDelta) override;
  TickPhase tickPhase() const override { return TickPhase::Audio; }

 private:
  void Record(const std::string& call, const std::string& what);
  void Silence();
  float Loudness() const { return mute ? 0.0f : static_cast<float>(volume); }
  bool playing_ = false;
  bool paused_ = false;
  double elapsed_ = 0;
  float length_ = 0;
  int voice_ = 0;
  float sentVolume_ = -1;
  std::vector<std::string> calls_;
};

}  // namespace engine
