#include "common/ogg_io.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace arx {
namespace {

// A short sine tone encoded with libvorbisenc.
std::string OggTone(int channels, int rate, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.3f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string bytes;
  ogg_page page;
  auto drainPages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
      bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  drainPages(true);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      buffer[c][i] = 0.5f * std::sin(6.2831853f * 440.0f * i / rate + c);
  vorbis_analysis_wrote(&dsp, frames);
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) ogg_stream_packetin(&stream, &packet);
    drainPages(false);
  }
  drainPages(true);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

TEST(OggIo, DecodesMonoAndStereo) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string ogg = OggTone(channels, 22050, 11025);
    Pcm pcm;
    ASSERT_TRUE(DecodeOgg(ogg.data(), ogg.size(), pcm));
    EXPECT_EQ(pcm.channels, channels);
    EXPECT_EQ(pcm.rate, 22050);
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
  for (size_t i = 0; i < 64; ++i) damaged[i * 7 % damaged.size()] ^= 0x5A;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not ogg", "RIFF....WAVEfmt "},
      {"headers only", good.substr(0, 200)},
      {"damaged", damaged},
      {"three channels", OggTone(3, 22050, 4000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pcm out;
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

TEST(OggIo, LoadsFromDisk) {
  const auto path = std::filesystem::temp_directory_path() / "arx_ogg_io_test.ogg";
  {
    const std::string ogg = OggTone(2, 44100, 1000);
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
