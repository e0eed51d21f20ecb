/*
 * Ties each source's bookkeeping to at most one device voice. The source keeps its own clock in
 * elapsed_ and judges the end of a clip by the length in the file's header, so the state it
 * reports is the same with or without a device. Play starts the voice, Tick advances the clock,
 * passes on volume changes and ends one-shots, and Silence is the one place that gives a voice up.
 * The device, the cached lengths and the shared history live in one static state behind Out().
 */
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(AudioSource);

namespace {

struct OutputState {
  std::unique_ptr<AudioDevice> device;
  std::map<std::string, float> lengths;
  std::vector<AudioCall> history;
};

OutputState& Out() {
  static OutputState s;
  return s;
}

// The length of a PCM WAV file from its header, without reading the samples.
float WavLength(const std::filesystem::path& path) {
  // Walks the file chunk by chunk and returns data size over byte rate: 352800 bytes at 176400
  // bytes a second is 2 s. Returns -1 for anything unreadable, and also when the data chunk comes
  // before the format chunk, as the rate is still 0 then.
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return -1;
  auto u32 = [](const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  };
  uint32_t byteRate = 0;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    const std::string id(reinterpret_cast<char*>(head), 4);
    const uint32_t size = u32(head + 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      byteRate = u32(fmt + 8);
      // Skips the rest of a longer format chunk. Chunks are padded to an even size, so an odd one
      // has one more byte to step over.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

}  // namespace

bool AudioOutput::Open() {
  OutputState& s = Out();
  // Opening twice keeps the current device and the voices on it.
  if (s.device && s.device->IsOpen()) return true;
  s.device = std::make_unique<AudioDevice>();
  s.device->SetAssetsRoot(Assets::Root());
  if (!s.device->Open()) {
    // A device that failed to open is dropped, so callers of device() need only a null test.
    s.device.reset();
    return false;
  }
  return true;
}

void AudioOutput::Close() {
  OutputState& s = Out();
  if (s.device) s.device->Close();
  s.device.reset();
  // Lengths are read afresh after a close; the call history is kept.
  s.lengths.clear();
}

AudioDevice* AudioOutput::device() { return Out().device.get(); }

float AudioOutput::ClipLength(const std::string& clip) {
  auto& lengths = Out().lengths;
  auto it = lengths.find(clip);
  if (it != lengths.end()) return it->second;
  const float len = WavLength(Assets::Root() / "Audio" / (clip + ".wav"));
  // Both -1 and a zero length become one second. The result is cached, so a file added later goes
  // unnoticed until Close.
  return lengths[clip] = len > 0 ? len : 1.0f;
}

const std::vector<AudioCall>& AudioSource::history() { return Out().history; }

void AudioSource::ClearHistory() { Out().history.clear(); }

// A looping voice would otherwise play on with nobody left holding its id.
AudioSource::~AudioSource() { Silence(); }

// Called first in each public control method, so calls that then have no effect are recorded too.
void AudioSource::Record(const std::string& call, const std::string& what) {
  calls_.push_back(call + (what.empty() ? "" : "(" + what + ")"));
  Out().history.push_back({gameObject() ? gameObject()->Path() : std::string(), call, what});
}

void AudioSource::Silence() {
  // Voice ids are never 0, so 0 stands for no voice here.
  if (voice_ != 0)
    if (AudioDevice* d = AudioOutput::device()) d->Stop(voice_);
  voice_ = 0;
}

void AudioSource::OnEnable() {
  // A source that is already playing is not restarted from the beginning.
  if (playOnAwake && !clip.empty() && !playing_) Play();
}

void AudioSource::Play() {
  Record("Play", clip);
  Silence();
  // A hidden or switched-off source stays quiet: nothing would stop it again.
  playing_ = !clip.empty() && isActiveAndEnabled();
  paused_ = false;
  elapsed_ = 0;
  length_ = clip.empty() ? 0 : AudioOutput::ClipLength(clip);
  if (AudioDevice* d = AudioOutput::device(); d && playing_) {
    voice_ = d->Play(clip, loop, Loudness());
    sentVolume_ = Loudness();
  }
}

// The voice id is not kept: Stop, Pause and later volume changes do not reach a one-shot, and the
// source's own clip plays on.
void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
  Record("PlayOneShot", oneShot);
  if (oneShot.empty() || !isActiveAndEnabled()) return;
  if (AudioDevice* d = AudioOutput::device()) d->Play(oneShot, false, Loudness() * volumeScale);
}

void AudioSource::Pause() {
  Record("Pause", clip);
  if (!playing_) return;
  paused_ = true;
  if (AudioDevice* d = AudioOutput::device(); d && voice_) d->Pause(voice_, true);
}

void AudioSource::UnPause() {
  Record("UnPause", clip);
  if (!paused_) return;
  paused_ = false;
  if (AudioDevice* d = AudioOutput::device(); d && voice_) d->Pause(voice_, false);
}

void AudioSource::Stop() {
  Record("Stop", clip);
  playing_ = paused_ = false;
  Silence();
}

// Same effect as Stop, but leaves no entry in the history.
void AudioSource::OnDisable() {
  playing_ = paused_ = false;
  Silence();
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && (loop || elapsed_ < length_); }

void AudioSource::Tick(double, double unscaledDelta) {
  if (!playing_ || paused_) return;
  elapsed_ += unscaledDelta;
  // The source's clock decides the end, even if the voice has samples left or never existed.
  if (!loop && elapsed_ >= length_) {
    playing_ = false;
    Silence();
    return;
  }
  // Only a changed loudness is sent. Muting sends 0 and keeps the voice, so the sound's time runs
  // on.
  if (voice_ && Loudness() != sentVolume_) {
    if (AudioDevice* d = AudioOutput::device()) d->SetVolume(voice_, Loudness());
    sentVolume_ = Loudness();
  }
}

}  // namespace engine
