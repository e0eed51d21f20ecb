/*
 * Plays music and effects and triggers vibration, each gated by an on/off value in Prefs. Awake
 * claims the single instance and loads the mute flags; the setters write the stored value and the
 * music or effects flag together, so the two agree. Playback checks the flags, while Vibrate reads
 * Prefs at each call.
 */
#include "app/AudioController.h"

#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/audio/Vibration.h"

TV_REGISTER_BEHAVIOUR(AudioController);

AudioController* AudioController::instance = nullptr;

namespace {
constexpr const char* kMusicKey = "music_audio";
constexpr const char* kSfxKey = "sfx_audio";
constexpr const char* kVibrationKey = "vibrations";

// Only 1 counts as on: a missing key reads as 1, but a stored 2 would be off.
bool Setting(const char* key) { return engine::Prefs::GetInt(key, 1) == 1; }
void Store(const char* key, bool on) { engine::Prefs::SetInt(key, on ? 1 : 0); }
}  // namespace

AudioController::~AudioController() {
  // The check keeps a spare copy's end from clearing the live instance.
  if (instance == this) instance = nullptr;
}

void AudioController::Awake() {
  if (instance) return;
  instance = this;
  ResetSound();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void AudioController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioController::ResetSound() {
  isMusicMute = !Setting(kMusicKey);
  isSfxMute = !Setting(kSfxKey);
}

void AudioController::PlaySfx(const std::string& clip) {
  if (isSfxMute || !sfxSource) return;
  sfxSource->PlayOneShot(clip);
}

void AudioController::PlayMusic(const std::string& clip, bool isLoop) {
  if (!musicSource) return;
  // Clip and loop are set even while music is off, so that SetMusic(true) later starts the right
  // track.
  musicSource->clip = clip;
  musicSource->loop = isLoop;
  if (!isMusicMute) musicSource->Play();
}

void AudioController::PauseMusic() {
  if (musicSource) musicSource->Pause();
}

void AudioController::UnPauseMusic() {
  if (musicSource) musicSource->UnPause();
}

void AudioController::Vibrate() {
  if (Setting(kVibrationKey)) engine::Vibration::Vibrate();
}

bool AudioController::Music() const { return Setting(kMusicKey); }

void AudioController::SetMusic(bool on) {
  Store(kMusicKey, on);
  isMusicMute = !on;
  if (!musicSource) return;
  if (on) musicSource->Play();
  else musicSource->Stop();
}

bool AudioController::SFX() const { return Setting(kSfxKey); }

void AudioController::SetSFX(bool on) {
  Store(kSfxKey, on);
  // Effects already sounding play on; only later PlaySfx calls are held back.
  isSfxMute = !on;
}

bool AudioController::Vibration() const { return Setting(kVibrationKey); }

void AudioController::SetVibration(bool on) {
  Store(kVibrationKey, on);
  isVibrationOff = !on;
}
