// Synthesised sounds: the right files, audible, not clipping, and encoded
// so that a Vorbis decoder gets the same sound back.
#include "lib/audio.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace arx::datagen {
namespace {

float Peak(const std::vector<float>& s) {
  float most = 0;
  for (float v : s) most = std::max(most, std::abs(v));
  return most;
}

struct Memory {
  const std::string* bytes;
  size_t pos = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  Memory* m = static_cast<Memory*>(source);
  size_t n = std::min(size * count, m->bytes->size() - m->pos);
  std::memcpy(out, m->bytes->data() + m->pos, n);
  m->pos += n;
  return size ? n / size : 0;
}

// Decodes with libvorbisfile; returns false when it is not a valid stream.
bool Decode(const std::string& bytes, int& rate, int& channels, std::vector<float>& out) {
  Memory m{&bytes};
  ov_callbacks io{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  if (ov_open_callbacks(&m, &vf, nullptr, 0, io) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  rate = static_cast<int>(info->rate);
  channels = info->channels;
  float** pcm;
  int section;
  long n;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
    out.insert(out.end(), pcm[0], pcm[0] + n);
  ov_clear(&vf);
  return true;
}

TEST(Audio, TheEightEffectsAreShortAudibleAndNotClipping) {
  std::vector<Sound> effects = SynthesiseEffects(1);
  std::set<std::string> files;
  for (const Sound& s : effects) {
    files.insert(s.file);
    EXPECT_GT(s.samples.size(), SAMPLE_RATE / 20u) << s.file;
    EXPECT_LT(s.samples.size(), 2u * SAMPLE_RATE) << s.file;
    EXPECT_GT(Peak(s.samples), 0.3f) << s.file;
    EXPECT_LE(Peak(s.samples), 0.9f) << s.file;
    // Starts and ends quietly: no click when it is cut in or out.
    EXPECT_LT(std::abs(s.samples.front()), 0.01f) << s.file;
    EXPECT_LT(std::abs(s.samples.back()), 0.01f) << s.file;
  }
  EXPECT_EQ(files,
            (std::set<std::string>{"door.ogg", "footstep.ogg", "hit.ogg", "monsterdie.ogg",
                                   "newitem.ogg", "playerdie.ogg", "register.ogg", "use.ogg"}));
}

TEST(Audio, MusicPiecesDifferAndLoopWithoutASeam) {
  std::set<size_t> lengths;
  for (int n = 1; n <= 6; ++n) {
    Sound music = SynthesiseMusic(n, 1);
    EXPECT_EQ(music.file, std::to_string(n) + ".ogg");
    EXPECT_GT(music.samples.size(), 8u * SAMPLE_RATE);
    EXPECT_LE(Peak(music.samples), 0.9f);
    EXPECT_GT(Peak(music.samples), 0.3f);
    // The jump from the last sample back to the first is no bigger than the
    // ordinary steps inside the piece.
    float biggestStep = 0;
    for (size_t i = 1; i < music.samples.size(); ++i)
      biggestStep = std::max(biggestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), biggestStep) << n;
    lengths.insert(music.samples.size());
  }
  EXPECT_GE(lengths.size(), 4u) << "pieces should have their own tempo";
}

TEST(Audio, EncodedSoundDecodesToTheSameSound) {
  Sound s = SynthesiseEffects(1)[0];
  std::string bytes;
  ASSERT_TRUE(EncodeOggVorbis(s.samples, 0.3f, bytes));
  int rate = 0, channels = 0;
  std::vector<float> back;
  ASSERT_TRUE(Decode(bytes, rate, channels, back));
  EXPECT_EQ(rate, SAMPLE_RATE);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(back.size(), s.samples.size());
  EXPECT_NEAR(Peak(back), Peak(s.samples), 0.1f);
  EXPECT_LT(Peak(back), 1.0f);
  std::string again;
  ASSERT_TRUE(EncodeOggVorbis(s.samples, 0.3f, again));
  EXPECT_EQ(again, bytes) << "encoding must be deterministic";
}

}  // namespace
}  // namespace arx::datagen
