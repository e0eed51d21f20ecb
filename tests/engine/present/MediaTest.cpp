/*
 * Checks sound, vibration, particle and video components by stepping a harness through short
 * scenes and reading back the calls they recorded and whether they still report playing. Time
 * moves only through Step and Advance, and a time scale of 0 tells the two clocks apart: sounds
 * run on, particles wait. Audio calls are kept twice, per source and in one history across sources
 * in call order. A test that freezes time sets the scale back to 1 before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/EngineFixtures.h"
#include "engine/Time.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(Media, AudioCallsAreRecordedPerSourceAndForTheRun) {
  engine::testing::Harness h;
  Object* speaker = Object::Create("Music");
  // The object is off while its source is set up, so the start on awake happens only after the
  // clip is named and is recorded as Play(theme).
  speaker->SetActive(false);
  auto* music = speaker->AddComponent<AudioSource>();
  music->clip = "theme";
  music->loop = true;
  auto* sfx = Object::Create("Sfx")->AddComponent<AudioSource>();
  sfx->playOnAwake = false;
  speaker->SetActive(true);  // the music starts on its own
  sfx->PlayOneShot("coin");
  music->Pause();
  music->UnPause();
  music->mute = true;
  music->Stop();
  EXPECT_EQ(music->calls(), (std::vector<std::string>{"Play(theme)", "Pause(theme)", "UnPause(theme)", "Stop(theme)"}));
  EXPECT_EQ(AudioSource::history(), (std::vector<AudioCall>{{"Music", "Play", "theme"},
                                                            {"Sfx", "PlayOneShot", "coin"},
                                                            {"Music", "Pause", "theme"},
                                                            {"Music", "UnPause", "theme"},
                                                            {"Music", "Stop", "theme"}}));
}

TEST(Media, ASoundPlaysForItsClipsLengthInRealTime) {
  enginetest::AssetsHarness h;
  // Half a second of 8 kHz 8-bit mono silence.
  std::filesystem::create_directories(engine::Assets::Root() / "Audio");
  {
    // The enclosing block closes the stream, so the whole file is on disk before the sound is
    // asked for.
    std::ofstream wav(engine::Assets::Root() / "Audio" / "ding.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    wav.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more bytes of header plus 4000 of
    // samples.
    u32(36 + 4000);
    wav.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    // Samples a second, then bytes a second: one channel of one byte each makes both 8000.
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    wav.write("data", 4);
    u32(4000);
    // Unsigned 8-bit samples rest at 0x80, not 0; 4000 of them at 8000 a second last 0.5 seconds.
    wav << std::string(4000, '\x80');
  }
  auto* ding = Object::Create("Bell")->AddComponent<AudioSource>();
  ding->clip = "ding";
  ding->Play();
  auto* other = Object::Create("Other")->AddComponent<AudioSource>();
  other->clip = "missing";
  other->playOnAwake = false;
  h.Step();
  other->Play();
  Time::SetTimeScale(0);  // a frozen game does not stop its sounds
  h.Advance(0.4);
  EXPECT_TRUE(ding->isPlaying());
  // Now 0.6 seconds have passed since the freeze: past the 0.5 of "ding", short of the one second
  // "missing" gets.
  h.Advance(0.2);
  EXPECT_FALSE(ding->isPlaying());
  EXPECT_TRUE(other->isPlaying()) << "a clip without a file lasts a second";
  other->Pause();
  h.Advance(1);
  EXPECT_FALSE(other->isPlaying());
  // The paused second did not count against the clip, or its remaining 0.4 seconds would have run
  // out.
  other->UnPause();
  EXPECT_TRUE(other->isPlaying());
  Time::SetTimeScale(1);
}

TEST(Media, VibrationsAreRecorded) {
  engine::testing::Harness h;
  h.Advance(0.5);
  Vibration::Vibrate();
  Vibration::Vibrate(40);
  ASSERT_EQ(Vibration::count(), 2u);
  EXPECT_NEAR(Vibration::calls()[0].time, 0.5, 0.02);
  EXPECT_EQ(Vibration::calls()[1].milliseconds, 40);
  h.Restart();
  EXPECT_EQ(Vibration::count(), 0u) << "each run starts with none";
}

TEST(Media, ParticlesPlayForTheirDurationInGameTime) {
  engine::testing::Harness h;
  Object* blast = Object::Create("Confetti");
  auto* p = blast->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 1;
  auto* child = Object::Create("Drop", blast)->AddComponent<ParticleSystem>();
  child->playOnAwake = false;
  child->duration = 2;
  p->Play();
  EXPECT_TRUE(child->isPlaying()) << "playing reaches the systems below";
  Time::SetTimeScale(0);
  // Three seconds would outlast both systems if they followed real time.
  h.Advance(3);
  EXPECT_TRUE(p->isPlaying());
  Time::SetTimeScale(1);
  // Passes the parent's 1 second but not the child's 2, so each system keeps its own duration
  // although one call started both.
  h.Advance(1.05);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  // The parent has already finished, yet its Stop still reaches the child and is recorded there.
  p->Stop();
  EXPECT_TRUE(child->isStopped());
  EXPECT_EQ(child->calls(), (std::vector<std::string>{"Play", "Stop"}));
}

TEST(Media, VideosReportTheirEndAfterTheirLength) {
  engine::testing::Harness h;
  auto* v = Object::Create("Ad")->AddComponent<VideoPlayer>();
  v->clip = "promo";
  v->length = 2;
  int ends = 0;
  v->loopPointReached.AddListener(v, [&](VideoPlayer* who) {
    EXPECT_EQ(who, v);
    ++ends;
  });
  v->Play();
  h.Advance(1.9);
  EXPECT_TRUE(v->isPlaying());
  EXPECT_EQ(ends, 0);
  h.Advance(0.2);
  EXPECT_FALSE(v->isPlaying());
  EXPECT_EQ(ends, 1);
  v->isLooping = true;
  v->Play();
  // Loops of 2 seconds end at 2 and 4, adding two reports to the earlier one; going round again
  // records no further Play call.
  h.Advance(4.1);
  EXPECT_TRUE(v->isPlaying());
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(v->calls(), (std::vector<std::string>{"Play(promo)", "Play(promo)"}));
}

}  // namespace
