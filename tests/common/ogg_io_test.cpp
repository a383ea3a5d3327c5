/*
 * Checks the Ogg encoder, decoder and file loader with tones made by OggTone. Good tones must keep
 * their channel count, rate and length, while the loudness is only checked within bounds. Damaged
 * or unsuitable input must be refused, and a refused decode must leave the caller's samples alone.
 */
#include "common/ogg_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/work_folder.h"

namespace arx {
namespace {

// A short sine tone at half scale.
std::string OggTone(int channels, int rate, int frames) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.samples.push_back(static_cast<int16_t>(16384 * std::sin(6.2831853 * 440 * i / rate + c)));
  std::string ogg;
  EXPECT_TRUE(EncodeOgg(pcm, ogg));
  return ogg;
}

TEST(OggIo, DecodesMonoAndStereo) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string ogg = OggTone(channels, 22050, 11025);
    Pcm pcm;
    ASSERT_TRUE(DecodeOgg(ogg.data(), ogg.size(), pcm));
    EXPECT_EQ(pcm.channels, channels);
    EXPECT_EQ(pcm.rate, 22050);
    // The size counts samples, not frames: half a second at 22050 Hz is 11025 in mono and 22050 in
    // stereo.
    EXPECT_EQ(pcm.samples.size(), static_cast<size_t>(11025 * channels));
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The tone is at half scale; lossy coding moves it a little.
    EXPECT_GT(peak, 12000);
    EXPECT_LT(peak, 21000);
  }
}

TEST(OggIo, RefusesWhatItCannotPlayWithoutTouchingTheOutput) {
  const std::string good = OggTone(1, 22050, 4000);
  std::string damaged = good;
  // Flips bits in every seventh byte from the start, which also breaks the "OggS" mark that opens
  // an Ogg page.
  for (size_t i = 0; i < 64; ++i) damaged[i * 7 % damaged.size()] ^= 0x5A;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not ogg", "RIFF....WAVEfmt "},
      {"headers only", good.substr(0, 200)},
      {"damaged", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pcm out;
    // The single 7 is a marker that shows whether a refused decode wrote to the output.
    out.samples = {7};
    EXPECT_FALSE(DecodeOgg(c.bytes.data(), c.bytes.size(), out));
    EXPECT_EQ(out.samples, std::vector<int16_t>{7});
  }
  // Any cut either decodes a prefix of the sound or is refused; never more.
  for (size_t length = 0; length < good.size(); length += 37) {
    Pcm out;
    if (DecodeOgg(good.data(), length, out)) EXPECT_LE(out.samples.size(), 4000u) << length;
  }
}

TEST(OggIo, EncoderRefusesLayoutsThePlayerCannotTake) {
  Pcm pcm;
  std::string ogg;
  pcm.channels = 3;
  // 300 samples make 100 whole frames of three channels, so only the channel count can be the
  // reason for refusal.
  pcm.samples.assign(300, 0);
  EXPECT_FALSE(EncodeOgg(pcm, ogg));
  pcm.channels = 2;
  pcm.samples.assign(301, 0);  // half a frame at the end
  EXPECT_FALSE(EncodeOgg(pcm, ogg));
  pcm.samples.clear();
  EXPECT_FALSE(EncodeOgg(pcm, ogg));
}

TEST(OggIo, LoadsFromDisk) {
  const test::WorkFolder work;
  const auto path = work.path() / "tone.ogg";
  {
    const std::string ogg = OggTone(2, 44100, 1000);
    // The stream is a temporary, so the file is closed at the end of this statement, before
    // LoadOgg opens it.
    std::ofstream(path, std::ios::binary)
        .write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
  }
  Pcm pcm;
  EXPECT_TRUE(LoadOgg(path.string(), pcm));
  EXPECT_EQ(pcm.samples.size(), 2000u);
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadOgg(path.string(), pcm));
}

}  // namespace
}  // namespace arx
