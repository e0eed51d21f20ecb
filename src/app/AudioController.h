// All of the game's sound: one looping music track per scene, one-shot
// effects that overlap, and short vibrations on bad events in a level, each
// following the player's setting in the preference store ("music_audio",
// "sfx_audio", "vibrations": 1 on, 0 off, on when absent). One instance for
// the whole run; a later copy stays where it is and is not used.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/audio/AudioSource.h"

class AudioController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> sfxSource;
  engine::Ref<engine::AudioSource> musicSource;
  TV_BEHAVIOUR(AudioController, engine::Behaviour, sfxSource, musicSource)

  static AudioController* instance;
  static AudioController* Instance() { return instance; }

  bool isSfxMute = false;
  bool isMusicMute = false;
  bool isVibrationOff = false;

  ~AudioController() override;
  void Awake() override;
  void OnDestroy() override;

  void PlaySfx(const std::string& clip);
  // The clip becomes the music; it starts from its beginning unless music is off.
  void PlayMusic(const std::string& clip, bool isLoop);
  void PauseMusic();
  void UnPauseMusic();
  // Reads the stored setting itself, whatever this run has set.
  void Vibrate();

  bool Music() const;
  // On restarts the current track from its beginning; off stops it.
  void SetMusic(bool on);
  bool SFX() const;
  void SetSFX(bool on);
  bool Vibration() const;
  void SetVibration(bool on);
  // Reads the music and effects settings again.
  void ResetSound();
};
