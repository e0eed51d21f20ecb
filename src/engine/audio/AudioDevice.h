// Sound output over SDL audio: clips from "<assets>/Audio/<clip>.wav",
// converted once to the device's format and kept, mixed as many voices at
// once. Without a device, or for a missing clip, a voice is still handed out
// and simply stays silent, so callers never have to check.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False, with one line in the log, when there is no sound device.
  bool Open();
  void Close();
  bool IsOpen() const { return device_ != 0; }

  void SetAssetsRoot(std::filesystem::path root);

  // A voice id, never 0; a one-shot voice ends by itself.
  int Play(const std::string& clip, bool loop, float volume);
  void Stop(int voice);
  void Pause(int voice, bool paused);
  void SetVolume(int voice, float volume);
  // False for ended, stopped, paused and silent voices.
  bool IsPlaying(int voice) const;
  void StopAll();

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);
  std::shared_ptr<const AudioSamples> Clip(const std::string& name);

  std::filesystem::path assetsRoot_;
  std::uint32_t device_ = 0;
  int frequency_ = 0;
  std::unique_ptr<Mixer> mixer_;
  std::map<std::string, std::shared_ptr<const AudioSamples>> clips_;  // null: unusable
  int nextVoice_ = 1;
};

}  // namespace engine
