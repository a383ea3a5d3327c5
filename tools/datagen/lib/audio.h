#pragma once
// Sound effects and looping music, synthesised in memory and encoded as
// Ogg Vorbis.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arx::datagen {

constexpr int SAMPLE_RATE = 44100;

struct Sound {
  std::string file;
  std::vector<float> samples;  // mono, -1..1
};

// The eight effects the client loads: door, footstep, hit, monsterdie,
// newitem, playerdie, register, use.
std::vector<Sound> SynthesiseEffects(uint32_t seed);
// Music piece n (1-based), a whole number of bars that loops without a click.
Sound SynthesiseMusic(int n, uint32_t seed);

// Mono Ogg Vorbis at SAMPLE_RATE; false when the encoder refuses.
bool EncodeOggVorbis(const std::vector<float>& samples, float quality, std::string& out);

}  // namespace arx::datagen
