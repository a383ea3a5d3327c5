/*
 * Checks the conversion of PCM to a device's rate and channel count, and the mixer that plays
 * loaded sounds from numbered slots. The mixer tests run at 1000 Hz mono with sounds in that same
 * format, so each expected sample can be worked out by hand. Each one loads a slot, starts it and
 * pulls buffers with Mix, which moves the play position on, so the order of the calls decides what
 * is heard.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace arx {
namespace {

Pcm Constant(int rate, int channels, int frames, int16_t value) {
  Pcm p;
  p.rate = rate;
  p.channels = channels;
  p.samples.assign(static_cast<size_t>(frames) * channels, value);
  return p;
}

TEST(ConvertPcm, MonoBecomesStereoAndRatesAreConverted) {
  Pcm mono;
  mono.rate = 22050;
  mono.channels = 1;
  mono.samples = {0, 100, 200, 300};
  const auto out = ConvertPcm(mono, 44100, 2);
  // Four frames at 22050 become eight at 44100. Output frame 1 sits at source position 0.5, so its
  // left sample, out[2], is (0 + 100) / 2 = 50.
  ASSERT_EQ(out.size(), 16u);  // 8 frames of 2 channels
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 50);  // halfway between the first two samples
  EXPECT_EQ(out[4], 100);
  EXPECT_EQ(out[5], 100);
  // Input without samples, or with a rate of 0 that would give no usable ratio, yields an empty
  // result.
  EXPECT_TRUE(ConvertPcm(Pcm{44100, 2, {}}, 44100, 2).empty());
  EXPECT_TRUE(ConvertPcm(Pcm{0, 2, {1, 2}}, 44100, 2).empty());
}

// At the device's own rate only the channels change, sample for sample.
TEST(ConvertPcm, AtTheSameRateEveryFrameIsKept) {
  struct Case {
    int inChannels, outChannels;
    std::vector<int16_t> in, want;
  };
  const Case cases[] = {
      {1, 2, {5, -7, 9}, {5, 5, -7, -7, 9, 9}},
      {2, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {2, 1, {1, 2, 3, 4}, {1, 3}},
      {1, 1, {-32768, 32767}, {-32768, 32767}},
  };
  for (const Case& c : cases) {
    Pcm pcm;
    pcm.rate = 44100;
    pcm.channels = c.inChannels;
    pcm.samples = c.in;
    EXPECT_EQ(ConvertPcm(pcm, 44100, c.outChannels), c.want)
        << c.inChannels << " -> " << c.outChannels;
  }
}

TEST(SlotMixer, OneShotPlaysOnceThenStops) {
  SlotMixer mixer(1000, 1);
  ASSERT_TRUE(mixer.Load(2, Constant(1000, 1, 10, 1000)));
  mixer.Play(2, false);
  // The -1 filling shows that Mix writes silence past the sound's end instead of leaving the
  // buffer as it was.
  std::vector<int16_t> out(16, -1);
  mixer.Mix(out.data(), 16);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], 1000) << i;
  for (int i = 10; i < 16; ++i) EXPECT_EQ(out[i], 0) << i;
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_TRUE(mixer.IsLoaded(2));
}

TEST(SlotMixer, LoopWrapsAroundAcrossBuffers) {
  SlotMixer mixer(1000, 1);
  Pcm ramp;
  ramp.rate = 1000;
  ramp.channels = 1;
  ramp.samples = {1, 2, 3};
  ASSERT_TRUE(mixer.Load(1, ramp));
  mixer.Play(1, true);
  std::vector<int16_t> out(4);
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out, (std::vector<int16_t>{1, 2, 3, 1}));
  // The position carries over between calls: the first buffer ended on the 1, so this one goes on
  // with 2.
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out, (std::vector<int16_t>{2, 3, 1, 2}));
  EXPECT_TRUE(mixer.IsPlaying(1));
  mixer.Stop(1);
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 0, 0}));
}

TEST(SlotMixer, VolumeScalesAndSlotsAddUpWithSaturation) {
  SlotMixer mixer(1000, 1);
  ASSERT_TRUE(mixer.Load(1, Constant(1000, 1, 8, 1000)));
  ASSERT_TRUE(mixer.Load(2, Constant(1000, 1, 8, 1000)));
  mixer.SetVolume(1, 50);
  mixer.SetVolume(2, 0);
  mixer.Play(1, true);
  mixer.Play(2, true);
  std::vector<int16_t> out(4);
  mixer.Mix(out.data(), 4);
  // Slot 1 gives 1000 * 50 / 100 = 500 and the muted slot 2 adds nothing.
  EXPECT_EQ(out[0], 500);
  mixer.SetVolume(2, 250);  // clamped to 100
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out[0], 1500);

  ASSERT_TRUE(mixer.Load(3, Constant(1000, 1, 8, 30000)));
  ASSERT_TRUE(mixer.Load(4, Constant(1000, 1, 8, 30000)));
  mixer.Play(3, false);
  mixer.Play(4, false);
  // The two loops still sound, so the sum is 500 + 1000 + 30000 + 30000 = 61500, which would wrap
  // to a negative value if it were not held at 32767.
  mixer.Mix(out.data(), 4);
  EXPECT_EQ(out[0], 32767);
}

TEST(SlotMixer, VolumeSurvivesReloadAndPlayRestarts) {
  SlotMixer mixer(1000, 1);
  // Set while the slot is still empty; the sound loaded later must be scaled by it.
  mixer.SetVolume(1, 50);
  Pcm ramp{1000, 1, {100, 200, 300, 400}};
  ASSERT_TRUE(mixer.Load(1, ramp));
  mixer.Play(1, false);
  std::vector<int16_t> out(2);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<int16_t>{50, 100}));
  // Playing a slot that is already halfway starts it over; going on from there would give 150 and
  // 200.
  mixer.Play(1, false);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<int16_t>{50, 100}));
  mixer.Release(1);
  EXPECT_FALSE(mixer.IsLoaded(1));
  mixer.Play(1, true);
  EXPECT_FALSE(mixer.IsPlaying(1));
}

}  // namespace
}  // namespace arx
