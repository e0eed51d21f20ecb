/*
 * Feeds hand-made samples to a mixer and compares the output frame by frame, with no audio device
 * or thread involved. Voices are started under ids chosen by the caller, and each Mix call moves
 * the playing ones forward, so the order of the calls is part of every expectation. Clips are
 * shared, read-only sample arrays, interleaved when the mixer has two channels.
 */
#include "engine/audio/Mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

std::shared_ptr<const AudioSamples> ClipOf(AudioSamples samples) {
  return std::make_shared<const AudioSamples>(std::move(samples));
}

std::vector<float> MixFrames(Mixer& mixer, int frames) {
  // Filled with a value far outside the audio range, so a sample that Mix fails to write shows up
  // instead of passing for silence.
  std::vector<float> out(static_cast<size_t>(frames) * mixer.channels(), -9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

using testing::ElementsAre;
using testing::FloatEq;

TEST(Mixer, OverlappingVoicesAddUpAndEndOnTheirOwn) {
  Mixer mixer(1);
  mixer.Start(1, ClipOf({0.25f, 0.25f, 0.25f}), false, 1);
  mixer.Start(2, ClipOf({0.5f}), false, 1);
  // The first frame is 0.25 + 0.5; voice 2 has then run out and voice 1 carries on alone for two
  // frames. The fourth frame is past both clips and must be written as zero.
  EXPECT_THAT(MixFrames(mixer, 4), ElementsAre(FloatEq(0.75f), FloatEq(0.25f), FloatEq(0.25f), FloatEq(0)));
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_THAT(MixFrames(mixer, 2), ElementsAre(FloatEq(0), FloatEq(0)));
}

TEST(Mixer, VolumeScalesAndTheSumIsClipped) {
  Mixer mixer(2);
  mixer.Start(1, ClipOf({0.8f, -0.8f, 0.8f, -0.8f}), false, 1);
  mixer.Start(2, ClipOf({0.8f, -0.8f, 0.8f, -0.8f}), false, 0.25f);
  EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(1), FloatEq(-1)));
  mixer.SetVolume(1, 0.5f);
  // The new volume holds from the next mix on: 0.8 x 0.5 + 0.8 x 0.25 = 0.6.
  EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(0.6f), FloatEq(-0.6f)));
}

TEST(Mixer, LoopWrapsUntilStopped) {
  Mixer mixer(1);
  mixer.Start(7, ClipOf({0.1f, 0.2f, 0.3f}), true, 1);
  // Seven frames over a three-sample clip make two full rounds and one sample of a third, all
  // within one Mix call.
  EXPECT_THAT(MixFrames(mixer, 7), ElementsAre(FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f), FloatEq(0.1f),
                                               FloatEq(0.2f), FloatEq(0.3f), FloatEq(0.1f)));
  EXPECT_TRUE(mixer.IsPlaying(7));
  mixer.Stop(7);
  EXPECT_FALSE(mixer.IsPlaying(7));
  EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(0)));
}

TEST(Mixer, PausedVoiceHoldsItsPlace) {
  Mixer mixer(1);
  mixer.Start(1, ClipOf({0.1f, 0.2f, 0.3f}), false, 1);
  // Uses up the first sample, 0.1, so that resuming must give 0.2 and not start over.
  MixFrames(mixer, 1);
  mixer.Pause(1, true);
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_THAT(MixFrames(mixer, 2), ElementsAre(FloatEq(0), FloatEq(0)));
  mixer.Pause(1, false);
  EXPECT_TRUE(mixer.IsPlaying(1));
  EXPECT_THAT(MixFrames(mixer, 3), ElementsAre(FloatEq(0.2f), FloatEq(0.3f), FloatEq(0)));
}

TEST(Mixer, StopAllAndRestartingAnId) {
  Mixer mixer(1);
  mixer.Start(1, ClipOf({0.1f, 0.1f}), true, 1);
  mixer.Start(2, ClipOf({0.2f, 0.2f}), true, 1);
  mixer.Start(1, ClipOf({0.4f}), false, 1);  // replaces the first voice 1
  // First frame 0.4 + 0.2. The new voice 1 does not loop and is over after it, so voice 2 is alone
  // in the second; had the old voice 1 stayed, its 0.1 would be added to both.
  EXPECT_THAT(MixFrames(mixer, 2), ElementsAre(FloatEq(0.6f), FloatEq(0.2f)));
  mixer.StopAll();
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(0)));
}

TEST(Mixer, UnknownOrEmptyVoicesAreSilent) {
  Mixer mixer(2);
  mixer.Start(1, nullptr, true, 1);
  mixer.Start(2, ClipOf({0.5f}), true, 1);  // less than one stereo frame
  // Id 3 was not started, so these two calls must be ignored without creating a voice.
  mixer.Pause(3, true);
  mixer.SetVolume(3, 1);
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_THAT(MixFrames(mixer, 1), ElementsAre(FloatEq(0), FloatEq(0)));
}

}  // namespace
}  // namespace engine
