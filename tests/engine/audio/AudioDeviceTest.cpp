/*
 * Plays short generated WAV clips through the audio device and checks which voices report that
 * they are playing. Clips are written under a temporary assets root, given to the device by
 * SetAssetsRoot, then named without folder "Audio" or extension. SDL picks its driver from an
 * environment variable, which has to be set before Open; the dummy driver lets playback run
 * without sound hardware. With no device, or with a missing or broken clip, Play still hands out a
 * voice id and the voice stays silent.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Just the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty means the variable was not set, which is different from set to an empty text, and
  // decides between setenv and unsetenv.
  std::optional<std::string> saved_;
};

// A mono 16-bit PCM tone.
void WriteWav(const fs::path& path, int rate, int frames) {
  // Bytes go out in the machine's own order, which matches the little-endian WAV format on
  // little-endian hosts.
  auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
  f.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples. With 2205 frames that is 36 + 4410 = 4446.
  u32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);  // PCM
  u16(f, 1);  // mono
  u32(f, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes, so 22050 frames make 44100.
  u32(f, static_cast<std::uint32_t>(rate) * 2);
  u16(f, 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, dataBytes);
  for (int i = 0; i < frames; ++i)
    u16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

class AssetsDir {
 public:
  // The process id keeps parallel runs apart. The folder itself is made later, by WriteWav.
  AssetsDir() : root_(fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()))) {}
  ~AssetsDir() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// Waits on the audio thread, which plays in real time even on the dummy driver.
bool EndsWithin(const AudioDevice& audio, int voice, int milliseconds) {
  // Polls in steps of 10 ms and leaves as soon as the voice ends, so a generous limit costs time
  // just when the test fails.
  for (int waited = 0; waited < milliseconds && audio.IsPlaying(voice); waited += 10) SDL_Delay(10);
  return !audio.IsPlaying(voice);
}

TEST(AudioDevice, WithoutDeviceEveryVoiceIsSilent) {
  AssetsDir assets;
  // The clip really exists, so its silence comes from the unopened device and not from a missing
  // file.
  WriteWav(assets.root() / "Audio" / "tap.wav", 22050, 2205);
  AudioDevice audio;
  audio.SetAssetsRoot(assets.root());
  int a = audio.Play("tap", false, 1);
  int b = audio.Play("music/none", true, 0.5f);
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_FALSE(audio.IsPlaying(a));
  audio.Pause(a, true);
  audio.SetVolume(b, 0);
  audio.Stop(b);
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(b));
}

TEST(AudioDevice, OpenFailsQuietlyWhenThereIsNoDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "none");
  AudioDevice audio;
  EXPECT_FALSE(audio.Open());
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_NE(audio.Play("tap", false, 1), 0);
}

class DummyAudio : public testing::Test {
 protected:
  void SetUp() override {
    WriteWav(assets.root() / "Audio" / "Sfx" / "ding.wav", 22050, 2205);  // 0.1 s
    // An ofstream does not create folders; this works because WriteWav has already made Audio on
    // the way to Sfx.
    std::ofstream(assets.root() / "Audio" / "broken.wav") << "RIFF nonsense";
    audio.SetAssetsRoot(assets.root());
    ASSERT_TRUE(audio.Open());
  }

  // Declared first so that the driver is chosen before the device exists and restored after the
  // device is destroyed.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  AssetsDir assets;
  AudioDevice audio;
};

TEST_F(DummyAudio, ClipsPlayOverlapAndEnd) {
  int first = audio.Play("Sfx/ding", false, 1);
  int second = audio.Play("Sfx/ding", false, 0.5f);
  EXPECT_TRUE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(EndsWithin(audio, first, 5000));
  EXPECT_TRUE(EndsWithin(audio, second, 5000));
}

TEST_F(DummyAudio, LoopPlaysUntilStopped) {
  int music = audio.Play("Sfx/ding", true, 1);
  audio.Pause(music, true);
  EXPECT_FALSE(audio.IsPlaying(music));
  audio.Pause(music, false);
  EXPECT_TRUE(audio.IsPlaying(music));
  // Three times the clip's length of 0.1 s, so a voice that did not loop would have ended by now.
  EXPECT_FALSE(EndsWithin(audio, music, 300));
  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(DummyAudio, MissingOrBrokenClipsAreSilent) {
  int missing = audio.Play("nothing_here", false, 1);
  // Asked to loop, so a broken clip that was wrongly accepted would keep playing and be noticed.
  int broken = audio.Play("broken", true, 1);
  EXPECT_NE(missing, broken);
  EXPECT_FALSE(audio.IsPlaying(missing));
  EXPECT_FALSE(audio.IsPlaying(broken));
  int good = audio.Play("Sfx/ding", true, 1);
  EXPECT_TRUE(audio.IsPlaying(good));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(good));
}

}  // namespace
}  // namespace engine
