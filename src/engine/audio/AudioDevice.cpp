/*
 * Plays WAV clips through SDL, whose callback pulls mixed samples from a Mixer. Open sets up the
 * device, then the mixer, then lets the callback run. Play fetches a clip, loaded and converted to
 * the device's format on first use and cached after that, and starts it as a numbered voice.
 * Without a device the voice calls have no effect, though Play still returns a number.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <system_error>

#include "engine/BackendLog.h"

namespace engine {

AudioDevice::~AudioDevice() { Close(); }

// SDL calls this on its own audio thread, so mixer_ has to exist for as long as the device is
// running.
void AudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
  Mixer& mixer = *static_cast<AudioDevice*>(self)->mixer_;
  // Bytes become frames: 8192 bytes are 2048 floats, or 1024 frames in stereo.
  mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / mixer.channels());
}

bool AudioDevice::Open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    backend_log::Info(std::string("No sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device may change the rate and channel count but not the sample format, so Fill can rely
  // on floats.
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    backend_log::Info(std::string("No sound device, playing silently: ") + SDL_GetError());
    // SDL counts subsystem starts, so each failed or closed device has to give its own back.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so the callback cannot run before the mixer
  // knows the channel count the device settled on.
  mixer_ = std::make_unique<Mixer>(have.channels);
  frequency_ = have.freq;
  // Cached clips were converted for a particular rate and channel count, which may differ on this
  // device.
  clips_.clear();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (!device_) return;
  // Closing comes before the mixer is freed: once it returns, the callback no longer runs.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  mixer_.reset();
  clips_.clear();
}

void AudioDevice::SetAssetsRoot(std::filesystem::path root) {
  assetsRoot_ = std::move(root);
  clips_.clear();
}

int AudioDevice::Play(const std::string& clip, bool loop, float volume) {
  // The number is used up even if the clip cannot be played, so two calls do not share one.
  int voice = nextVoice_++;
  if (mixer_) {
    if (auto samples = Clip(clip)) mixer_->Start(voice, std::move(samples), loop, volume);
  }
  return voice;
}

void AudioDevice::Stop(int voice) {
  if (mixer_) mixer_->Stop(voice);
}

void AudioDevice::Pause(int voice, bool paused) {
  if (mixer_) mixer_->Pause(voice, paused);
}

void AudioDevice::SetVolume(int voice, float volume) {
  if (mixer_) mixer_->SetVolume(voice, volume);
}

bool AudioDevice::IsPlaying(int voice) const { return mixer_ && mixer_->IsPlaying(voice); }

void AudioDevice::StopAll() {
  if (mixer_) mixer_->StopAll();
}

// Needs an open device, as it converts to the mixer's channel count. Returns null if the clip
// cannot be loaded.
std::shared_ptr<const AudioSamples> AudioDevice::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AudioSamples> samples;
  std::filesystem::path path = assetsRoot_ / "Audio" / (name + ".wav");
  std::error_code ec;
  if (assetsRoot_.empty() || !std::filesystem::is_regular_file(path, ec)) {
    backend_log::Warning("Sound " + path.string() + " not found, playing silence");
  } else {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &source, &data, &bytes)) {
      backend_log::Warning("Sound " + path.string() + " could not be read, playing silence: " + SDL_GetError());
    } else {
      SDL_AudioStream* stream =
          SDL_NewAudioStream(source.format, source.channels, source.freq, AUDIO_F32SYS, mixer_->channels(), frequency_);
      // The flush makes SDL convert the tail it holds back for resampling; without it the end of
      // the clip would be missing from the count below.
      if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
          SDL_AudioStreamFlush(stream) == 0) {
        int available = SDL_AudioStreamAvailable(stream);
        samples = std::make_shared<AudioSamples>(static_cast<size_t>(available) / sizeof(float));
        SDL_AudioStreamGet(stream, samples->data(), available);
      } else {
        backend_log::Warning("Sound " + path.string() + " could not be converted, playing silence: " + SDL_GetError());
      }
      if (stream) SDL_FreeAudioStream(stream);
      SDL_FreeWAV(data);
    }
  }
  // Failures are cached as null too, so a missing sound is looked up and warned about once until
  // the cache is cleared.
  clips_.emplace(name, samples);
  return samples;
}

}  // namespace engine
